#pragma once
// LegalTerms: whether the user has accepted the terms of service and the
// privacy policy of the current legal text version. Nothing stored means not
// accepted.

#include <string_view>

#include "consent/AConsentArea.h"

namespace QModules::UserConsent {

class LegalTerms final : public AConsentArea {
public:
    // A new legal text gets a new version, hence a new store key: earlier
    // acceptances then no longer count.
    static constexpr std::string_view LEGAL_TEXT_VERSION = "1";
    static constexpr std::string_view kStoreKey = "TOS_AND_PP_1_ACCEPTED";

    explicit LegalTerms(UserConsentSettings& settings) : AConsentArea(settings) {}

    [[nodiscard]] std::string_view logName() const override { return "Legal Terms"; }
    [[nodiscard]] std::string_view storeKey() const override { return kStoreKey; }
    [[nodiscard]] bool defaultConsent() const override { return false; }

    // Asks only while the terms are not accepted; otherwise completes at once.
    [[nodiscard]] Engine::Task<void> ShowPopupAsync() override;

protected:
    [[nodiscard]] IUserConsentPopupTemplate* popupTemplate() const override;
};

}  // namespace QModules::UserConsent
