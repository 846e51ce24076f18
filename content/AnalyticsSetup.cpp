#include "content/AnalyticsSetup.h"

#include "analytics/AnalyticsModule.h"
#include "analytics/DesktopDeviceInfo.h"
#include "analytics/IAdvertisingIdentifier.h"
#include "consent/UserConsentModule.h"
#include "consent/UserConsentTracker.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"

namespace Content {
namespace {

// Consent links analytics, so analytics reaches the identifier through this
// adapter rather than calling consent itself.
class ConsentAdvertisingIdentifier final : public QModules::Analytics::IAdvertisingIdentifier {
public:
    [[nodiscard]] bool isTrackingAllowed() const override {
        return QModules::UserConsent::UserConsentModule::advertisingIdentifier().isTrackingAllowed();
    }
    Engine::Task<std::string> GetAsync() override {
        return QModules::UserConsent::UserConsentModule::advertisingIdentifier().GetAsync();
    }
};

// The desktop's facts, with the screen read from the renderer when asked
// (the window's output in a windowed run, the phone metrics headless) and
// the platform from the device profile the run shows itself as.
class RenderedScreenDevice final : public QModules::Analytics::IDeviceInfo {
public:
    [[nodiscard]] std::string productName() const override { return m_desktop.productName(); }
    [[nodiscard]] std::string version() const override { return m_desktop.version(); }
    [[nodiscard]] std::string deviceUniqueIdentifier() const override { return m_desktop.deviceUniqueIdentifier(); }
    [[nodiscard]] QModules::Analytics::ScreenMetrics screen() const override {
        return {Engine::Render::Screen::width(), Engine::Render::Screen::height(), Engine::Render::Screen::dpi()};
    }
    [[nodiscard]] QModules::Analytics::PlatformFacts platform() const override {
        using QModules::Analytics::DevicePlatform;
        const Engine::Platform::DeviceProfile& profile = Engine::Platform::CurrentDevice();
        switch (profile.platform.kind) {
            case Engine::Platform::PlatformKind::Android:
                return {DevicePlatform::Android, "Android", profile.platform.osVersion, profile.name, VendorId()};
            case Engine::Platform::PlatformKind::Ios:
                return {DevicePlatform::Ios, "iOS", profile.platform.osVersion, profile.name, VendorId()};
            case Engine::Platform::PlatformKind::Desktop:
                break;
        }
        return m_desktop.platform();
    }

private:
    // A simulated phone's IDFV or Android ID: like them, the same for this
    // install on this machine and no one else's.
    [[nodiscard]] std::string VendorId() const { return m_desktop.deviceUniqueIdentifier(); }

    QModules::Analytics::DesktopDeviceInfo m_desktop;
};

}  // namespace

void ConfigureAnalytics() {
    static ConsentAdvertisingIdentifier identifier;
    static RenderedScreenDevice device;
    QModules::Analytics::AnalyticsModule::Setup({
        .advertisingIdentifier = &identifier,
        .trackers = {{"UserConsentTracker",
                      [] { return std::make_unique<QModules::UserConsent::UserConsentTracker>(); }}},
        .device = &device,
    });
}

}  // namespace Content
