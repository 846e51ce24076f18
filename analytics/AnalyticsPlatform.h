#pragma once
// AnalyticsPlatform: the clock and the device facts that the analytics
// records and trackers read, in one process-wide place so that tests and
// replays can substitute them.
//
// Defaults: UtcNowProvider::instance() and a DesktopDeviceInfo made on first
// use, which names the product as ProductInfo says. Installed objects are
// borrowed and must outlive their installation. Main thread only.

#include "analytics/IDeviceInfo.h"
#include "analytics/ITimeProvider.h"
#include "analytics/ProductInfo.h"

namespace QModules::Analytics {

class AnalyticsPlatform {
public:
    AnalyticsPlatform() = delete;

    [[nodiscard]] static const ITimeProvider& timeProvider();
    [[nodiscard]] static const IDeviceInfo& device();

    // nullptr puts the default back.
    static void Install(const ITimeProvider* timeProvider, const IDeviceInfo* device);

    // Installs a clock and a device for its lifetime, then puts the previous
    // ones back.
    class Scoped {
    public:
        Scoped(const ITimeProvider& timeProvider, const IDeviceInfo& device);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        const ITimeProvider* m_previousTime;
        const IDeviceInfo* m_previousDevice;
    };
};

}  // namespace QModules::Analytics
