#pragma once
// UserConsentSettings: the consent module's designer data, loaded from the
// resource path "User Consent/Settings" (content/User Consent/Settings.json),
// plus what the application installs at run time: the popup of each question.
//
// Owned by UserConsentModule for the whole run; main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "consent/IUserConsentPopupTemplate.h"
#include "consent/UserConsentTracker.h"
#include "engine/storage/Json.h"

namespace QModules::UserConsent {

class UserConsentSettings {
public:
    static constexpr std::string_view RESOURCE_PATH = "User Consent/Settings";
    static constexpr std::string_view DEFAULT_TRACKING_USAGE_DESCRIPTION =
        "This allows the developer and its partners to provide you with a more personalized ad and user experience";

    // The asset at RESOURCE_PATH. A missing or unreadable asset is logged as
    // an error and gives the defaults, so that consent never stops the
    // analytics start.
    [[nodiscard]] static std::unique_ptr<UserConsentSettings> Load();
    // Engine::DataError naming `source` when the asset is not an object or a
    // member has the wrong type; for checks of the shipped asset.
    [[nodiscard]] static std::unique_ptr<UserConsentSettings> FromJson(const Engine::Json& asset,
                                                                       std::string_view source);

    // The popups of the two questions; borrowed, they must outlive the
    // module or be uninstalled (nullptr). Showing a question without its
    // popup is a configuration error.
    [[nodiscard]] IUserConsentPopupTemplate* legalTermsPopup() const { return m_legalTermsPopup; }
    void legalTermsPopup(IUserConsentPopupTemplate* popup) { m_legalTermsPopup = popup; }
    [[nodiscard]] IUserConsentPopupTemplate* personalizedAdsPopup() const { return m_personalizedAdsPopup; }
    void personalizedAdsPopup(IUserConsentPopupTemplate* popup) { m_personalizedAdsPopup = popup; }

    // The tracking-permission text of a build whose platform asks for one.
    [[nodiscard]] const std::string& nsUserTrackingUsageDescription() const {
        return m_nsUserTrackingUsageDescription;
    }

    // Made on first read. The application lists it among the analytics
    // trackers to attach the consent state to every event.
    [[nodiscard]] UserConsentTracker& tracker();

private:
    IUserConsentPopupTemplate* m_legalTermsPopup = nullptr;
    IUserConsentPopupTemplate* m_personalizedAdsPopup = nullptr;
    std::string m_nsUserTrackingUsageDescription{DEFAULT_TRACKING_USAGE_DESCRIPTION};
    std::unique_ptr<UserConsentTracker> m_tracker;
};

}  // namespace QModules::UserConsent
