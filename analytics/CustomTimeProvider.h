#pragma once
// CustomTimeProvider: a time that only changes when it is set; the moment a
// session is ended at, or the clock of a test.

#include "analytics/ITimeProvider.h"

namespace QModules::Analytics {

class CustomTimeProvider final : public ITimeProvider {
public:
    explicit CustomTimeProvider(UtcTime time) : m_time(time) {}

    [[nodiscard]] UtcTime time() const override { return m_time; }
    void time(UtcTime value) { m_time = value; }

private:
    UtcTime m_time;
};

}  // namespace QModules::Analytics
