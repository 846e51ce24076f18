/*
 * Asks the client for its answer in the constructor and keeps it, so later reads of the identifier
 * or the tracking flag never reach the client again.
 */
#include "consent/GAID.h"

#include <exception>

#include "analytics/AnalyticsValue.h"
#include "consent/UserConsentDebug.h"

namespace QModules::UserConsent {

GAID::GAID(IAdvertisingIdClient& client) {
    try {
        AdvertisingIdInfo info = client.GetAdvertisingIdInfo();
        _advertisingId = std::move(info.id);
        _isLimitAdTrackingEnabled = info.isLimitAdTrackingEnabled;
    } catch (const std::exception&) {
        UserConsentDebug::LogError("Failed to get advertising identifier");
        _advertisingId = INVALID;
        _isLimitAdTrackingEnabled = false;
    }
    // Must follow both assignments, since isTrackingAllowed() reads the flag set above.
    UserConsentDebug::LogFormat("Advertising ID: {0}, IsTrackingAllowed: {1}", _advertisingId,
                                Analytics::BoolText(isTrackingAllowed()));
}

}  // namespace QModules::UserConsent
