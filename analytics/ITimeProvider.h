#pragma once
// ITimeProvider: where the analytics records read "now" from, so that a test
// or a replay can set the time.

#include "analytics/UtcTime.h"

namespace QModules::Analytics {

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    [[nodiscard]] virtual UtcTime time() const = 0;
};

}  // namespace QModules::Analytics
