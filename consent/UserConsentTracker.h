#pragma once
// UserConsentTracker: reports the personalised-ads popup to analytics and
// attaches the consent state (UserConsentUserData) to every analytics event
// once the application lists it among the analytics trackers.

#include <string_view>

#include "analytics/AScriptableTracker.h"
#include "consent/UserConsentUserData.h"

namespace QModules::UserConsent {

class UserConsentTracker final : public Analytics::AScriptableTracker<UserConsentUserData> {
public:
    static constexpr std::string_view kStoreKey = "UserConsent_Analytics_UserData";

    [[nodiscard]] std::string_view storeKey() const override { return kStoreKey; }
    void Initialize() override {}

    // "POPUP_SCREEN_SHOWN" to AMPLITUDE.
    void OnAdsPersonalizationPopupShown();
    // "POPUP_SCREEN_CLICKED" to AMPLITUDE; `button` is the choice in lower
    // case ("deny", "accept", "cancel").
    void OnAdsPersonalizationButtonPressed(std::string_view button);

private:
    // Clears the reused event data and starts it with the popup's keys.
    Analytics::AnalyticsDictionary& StartPopupEventData();
};

}  // namespace QModules::UserConsent
