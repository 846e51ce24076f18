#include "consent/LegalTerms.h"

#include <string>

#include "consent/UserConsentSettings.h"

namespace QModules::UserConsent {

static_assert(std::string("TOS_AND_PP_") + std::string(LegalTerms::LEGAL_TEXT_VERSION) + "_ACCEPTED" ==
                  LegalTerms::kStoreKey,
              "the store key carries the legal text version");

Engine::Task<void> LegalTerms::ShowPopupAsync() {
    if (consent()) co_return;
    co_await AConsentArea::ShowPopupAsync();
}

IUserConsentPopupTemplate* LegalTerms::popupTemplate() const { return settings().legalTermsPopup(); }

}  // namespace QModules::UserConsent
