// The stored consent answers: whatever integer another writer left.
#include <cstring>

#include "consent/LegalTerms.h"
#include "consent/PersonalizedAds.h"
#include "consent/UserConsentSettings.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace QModules::UserConsent;
    Fuzz::StoreScope scope;
    std::int32_t answers[2] = {};
    // Copies at most 8 bytes. A 5-byte input fills the first answer and one byte of the second;
    // the rest stays zero from the initialiser, so short inputs still give defined integers.
    std::memcpy(answers, data, std::min(size, sizeof answers));
    scope.store().SetInt(LegalTerms::kStoreKey, answers[0]);
    scope.store().SetInt(PersonalizedAds::kStoreKey, answers[1]);
    UserConsentSettings settings;
    const LegalTerms legalTerms(settings);
    const PersonalizedAds personalizedAds(settings);
    // The answers are read only to show that any integer can be taken.
    static_cast<void>(legalTerms.consent());
    static_cast<void>(personalizedAds.consent());
    return 0;
}
