#pragma once
// UtcNowProvider: the UTC wall clock.

#include "analytics/ITimeProvider.h"

namespace QModules::Analytics {

class UtcNowProvider final : public ITimeProvider {
public:
    // The one shared instance; it lives as long as the process.
    [[nodiscard]] static UtcNowProvider& instance();

    [[nodiscard]] UtcTime time() const override;
};

}  // namespace QModules::Analytics
