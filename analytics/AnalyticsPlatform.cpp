/*
 * Keeps two borrowed pointers for the whole process, where null means that the default object
 * answers. The accessors test their pointer on every call, so Install takes effect at once, but a
 * reference obtained earlier still names the old object.
 */
#include "analytics/AnalyticsPlatform.h"

#include "analytics/DesktopDeviceInfo.h"
#include "analytics/UtcNowProvider.h"

namespace QModules::Analytics {

namespace {

const ITimeProvider* g_timeProvider = nullptr;
const IDeviceInfo* g_device = nullptr;

const IDeviceInfo& DefaultDevice() {
    static const DesktopDeviceInfo device;
    return device;
}

}  // namespace

const ITimeProvider& AnalyticsPlatform::timeProvider() {
    return g_timeProvider != nullptr ? *g_timeProvider : UtcNowProvider::instance();
}

const IDeviceInfo& AnalyticsPlatform::device() { return g_device != nullptr ? *g_device : DefaultDevice(); }

void AnalyticsPlatform::Install(const ITimeProvider* timeProvider, const IDeviceInfo* device) {
    g_timeProvider = timeProvider;
    g_device = device;
}

// The current pointers are saved before Install replaces them; nested scopes must end in reverse
// order to restore the right ones.
AnalyticsPlatform::Scoped::Scoped(const ITimeProvider& timeProvider, const IDeviceInfo& device)
    : m_previousTime(g_timeProvider), m_previousDevice(g_device) {
    Install(&timeProvider, &device);
}

AnalyticsPlatform::Scoped::~Scoped() { Install(m_previousTime, m_previousDevice); }

}  // namespace QModules::Analytics
