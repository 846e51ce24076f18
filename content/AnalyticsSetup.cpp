#include "content/AnalyticsSetup.h"

#include "analytics/AnalyticsModule.h"
#include "analytics/IAdvertisingIdentifier.h"
#include "analytics/TrackerCatalog.h"
#include "consent/UserConsentModule.h"
#include "consent/UserConsentTracker.h"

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

}  // namespace

void ConfigureAnalytics() {
    static ConsentAdvertisingIdentifier identifier;
    QModules::Analytics::AnalyticsModule::advertisingIdentifier(&identifier);
    QModules::Analytics::TrackerCatalog::Register<QModules::UserConsent::UserConsentTracker>("UserConsentTracker");
}

}  // namespace Content
