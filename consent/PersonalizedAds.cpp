/*
 * Runs the personalized-ads question and reports it as two events, one before the popup is shown
 * and one with the user's choice.
 */
#include "consent/PersonalizedAds.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "consent/UserConsentSettings.h"

namespace QModules::UserConsent {

namespace {

std::string LowerCaseName(EConsent choice) {
    std::string name = ToString(choice);
    // Takes unsigned char because std::tolower is undefined for negative values; "ACCEPT" becomes
    // "accept".
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace

Engine::Task<void> PersonalizedAds::ShowPopupAsync() {
    // Fetched before the first event, so the template is looked up before anything is reported as
    // shown.
    IUserConsentPopupTemplate& popup = RequirePopupTemplate();
    tracker().OnAdsPersonalizationPopupShown();
    const EConsent choice = co_await ShowPopupWithResult(popup);
    tracker().OnAdsPersonalizationButtonPressed(LowerCaseName(choice));
}

IUserConsentPopupTemplate* PersonalizedAds::popupTemplate() const { return settings().personalizedAdsPopup(); }

}  // namespace QModules::UserConsent
