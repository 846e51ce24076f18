/*
 * Reads the system clock and cuts the reading to UtcTime's 100-ns ticks; the shared instance is
 * built on first use.
 */
#include "analytics/UtcNowProvider.h"

#include <chrono>

namespace QModules::Analytics {

UtcNowProvider& UtcNowProvider::instance() {
    static UtcNowProvider provider;
    return provider;
}

UtcTime UtcNowProvider::time() const { return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now()); }

}  // namespace QModules::Analytics
