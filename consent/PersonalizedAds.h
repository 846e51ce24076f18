#pragma once
// PersonalizedAds: whether advertising may be personalised for the user.
// Nothing stored means allowed.

#include <string_view>

#include "consent/AConsentArea.h"

namespace QModules::UserConsent {

class PersonalizedAds final : public AConsentArea {
public:
    static constexpr std::string_view kStoreKey = "ALLOW_PERSONALIZED_ADS_1";

    explicit PersonalizedAds(UserConsentSettings& settings) : AConsentArea(settings) {}

    [[nodiscard]] std::string_view logName() const override { return "Personalized Ads"; }
    [[nodiscard]] std::string_view storeKey() const override { return kStoreKey; }
    [[nodiscard]] bool defaultConsent() const override { return true; }

    // Always asks, and reports the popup and the choice through the tracker.
    [[nodiscard]] Engine::Task<void> ShowPopupAsync() override;

protected:
    [[nodiscard]] IUserConsentPopupTemplate* popupTemplate() const override;
};

}  // namespace QModules::UserConsent
