/*
 * Sends the personalized-ads popup's events to the Amplitude endpoint. Both events start from the
 * same two entries, and the click adds the button.
 */
#include "consent/UserConsentTracker.h"

#include "consent/AnalyticsEvents_UserConsent.h"

namespace QModules::UserConsent {

using Analytics::AnalyticsDictionary;
using Analytics::ETrackingEndpoint;

void UserConsentTracker::OnAdsPersonalizationPopupShown() {
    TrackEvent(AnalyticsEvents_UserConsent::POPUP_SCREEN_SHOWN, &StartPopupEventData(), ETrackingEndpoint::AMPLITUDE);
}

void UserConsentTracker::OnAdsPersonalizationButtonPressed(std::string_view button) {
    AnalyticsDictionary& data = StartPopupEventData();
    // Must come after StartPopupEventData(), whose Clear() would remove it.
    data.Add("button", button);
    TrackEvent(AnalyticsEvents_UserConsent::POPUP_SCREEN_CLICKED, &data, ETrackingEndpoint::AMPLITUDE);
}

AnalyticsDictionary& UserConsentTracker::StartPopupEventData() {
    AnalyticsDictionary& data = eventData();
    // Clearing first keeps entries left from an earlier event, such as "button", out of the new
    // one.
    data.Clear();
    data.Add("name", "personalized_ads");
    data.Add("screen_stage", 0);
    return data;
}

}  // namespace QModules::UserConsent
