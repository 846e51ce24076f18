/*
 * Asks for the legal terms only while they are not accepted, and checks at compile time that the
 * store key matches the text version.
 */
#include "consent/LegalTerms.h"

#include <string>
#include <string_view>

#include "consent/UserConsentSettings.h"

namespace QModules::UserConsent {

// In string views: clang 14 with libstdc++ 12 has no constexpr std::string.
namespace {
constexpr std::string_view kKeyPrefix = "TOS_AND_PP_";
constexpr std::string_view kKeySuffix = "_ACCEPTED";
}  // namespace
// The key has 21 characters; without the prefix of 11 and the suffix of 9, one is left, "1".
// Changing only the version or only the key stops the build.
static_assert(LegalTerms::kStoreKey.starts_with(kKeyPrefix) && LegalTerms::kStoreKey.ends_with(kKeySuffix) &&
                  LegalTerms::kStoreKey.substr(kKeyPrefix.size(), LegalTerms::kStoreKey.size() - kKeyPrefix.size() -
                                                                      kKeySuffix.size()) == LegalTerms::LEGAL_TEXT_VERSION,
              "the store key carries the legal text version");

Engine::Task<void> LegalTerms::ShowPopupAsync() {
    if (consent()) co_return;
    co_await AConsentArea::ShowPopupAsync();
}

// Read from the settings at each call, so a popup installed after the module's start is found.
IUserConsentPopupTemplate* LegalTerms::popupTemplate() const { return settings().legalTermsPopup(); }

}  // namespace QModules::UserConsent
