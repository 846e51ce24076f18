#include "content/AnalyticsSetup.h"

#include "analytics/AnalyticsModule.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/DesktopDeviceInfo.h"
#include "analytics/IAdvertisingIdentifier.h"
#include "analytics/TrackerCatalog.h"
#include "consent/UserConsentModule.h"
#include "consent/UserConsentTracker.h"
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

// The desktop's facts, with the screen read from the renderer when asked:
// the window's output in a windowed run, the phone metrics headless.
class RenderedScreenDevice final : public QModules::Analytics::IDeviceInfo {
public:
    [[nodiscard]] std::string productName() const override { return m_desktop.productName(); }
    [[nodiscard]] std::string version() const override { return m_desktop.version(); }
    [[nodiscard]] std::string deviceUniqueIdentifier() const override { return m_desktop.deviceUniqueIdentifier(); }
    [[nodiscard]] QModules::Analytics::ScreenMetrics screen() const override {
        return {Engine::Render::Screen::width(), Engine::Render::Screen::height(), Engine::Render::Screen::dpi()};
    }

private:
    QModules::Analytics::DesktopDeviceInfo m_desktop;
};

}  // namespace

void ConfigureAnalytics() {
    static ConsentAdvertisingIdentifier identifier;
    static RenderedScreenDevice device;
    QModules::Analytics::AnalyticsPlatform::Install(nullptr, &device);
    QModules::Analytics::AnalyticsModule::advertisingIdentifier(&identifier);
    QModules::Analytics::TrackerCatalog::Register<QModules::UserConsent::UserConsentTracker>("UserConsentTracker");
}

}  // namespace Content
