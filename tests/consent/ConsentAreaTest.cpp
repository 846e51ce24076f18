/*
 * Checks how a stored answer turns into consent for the legal terms and the personalized ads,
 * without showing a popup. The two differ in their default: with nothing stored, the terms are not
 * accepted and the ads are allowed. An answer is read from the store once and then kept, so tests
 * either restart the module or reset the consent to see a change.
 */
#include <functional>

#include "tests/consent/ConsentTestSupport.h"

namespace QModulesTests::UserConsent {
namespace {

class ConsentAreaTest : public ConsentTest {};

TEST_F(ConsentAreaTest, NothingStoredMeansTermsNotAcceptedAndAdsAllowed) {
    EXPECT_FALSE(UserConsentModule::legalTerms().consent());
    EXPECT_TRUE(UserConsentModule::personalizedAds().consent());
    EXPECT_FALSE(store.HasKey(LegalTerms::kStoreKey)) << "reading writes nothing";
    EXPECT_FALSE(store.HasKey(PersonalizedAds::kStoreKey));
}

TEST_F(ConsentAreaTest, OnlyAStoredOneIsConsent) {
    struct Case {
        const char* name;
        std::function<void(Engine::SettingsStore&, std::string_view key)> store;
        bool legalTerms;
        bool personalizedAds;
    };
    // An integer other than 1 is a refusal, even for the ads with their default of true: 2 gives
    // false for both.
    const Case cases[] = {
        {"1", [](auto& s, auto key) { s.SetInt(key, 1); }, true, true},
        {"0", [](auto& s, auto key) { s.SetInt(key, 0); }, false, false},
        {"2", [](auto& s, auto key) { s.SetInt(key, 2); }, false, false},
        {"-1", [](auto& s, auto key) { s.SetInt(key, -1); }, false, false},
        // Another type under the key reads as nothing stored.
        {"text", [](auto& s, auto key) { s.SetString(key, "1"); }, false, true},
        {"float", [](auto& s, auto key) { s.SetFloat(key, 1.0f); }, false, true},
    };
    for (const Case& c : cases) {
        // Clears the previous row's values, and the restart below drops the answers already read;
        // without it the first row would decide the rest.
        store.DeleteAll();
        c.store(store, LegalTerms::kStoreKey);
        c.store(store, PersonalizedAds::kStoreKey);
        RestartModule();
        EXPECT_EQ(UserConsentModule::legalTerms().consent(), c.legalTerms) << c.name;
        EXPECT_EQ(UserConsentModule::personalizedAds().consent(), c.personalizedAds) << c.name;
    }
}

TEST_F(ConsentAreaTest, TheAnswerIsReadOnceAndResetStoresTheDefault) {
    LegalTerms& legalTerms = UserConsentModule::legalTerms();
    PersonalizedAds& personalizedAds = UserConsentModule::personalizedAds();
    EXPECT_FALSE(legalTerms.consent());
    store.SetInt(LegalTerms::kStoreKey, 1);
    EXPECT_FALSE(legalTerms.consent()) << "cached for the rest of the run";

    // The reset has to replace both stored values with the defaults: 0 becomes 1 for the ads, and
    // the 1 written above becomes 0 for the terms.
    store.SetInt(PersonalizedAds::kStoreKey, 0);
    personalizedAds.ResetConsent();
    legalTerms.ResetConsent();
    EXPECT_TRUE(personalizedAds.consent());
    EXPECT_FALSE(legalTerms.consent());
    // A second store on the same directory sees just what reached the disk. The fallback of -1
    // tells a missing key from a stored 0.
    const auto nextRun = ReopenStore();
    EXPECT_EQ(nextRun->GetInt(PersonalizedAds::kStoreKey, -1), 1) << "saved to disk at once";
    EXPECT_EQ(nextRun->GetInt(LegalTerms::kStoreKey, -1), 0);
}

}  // namespace
}  // namespace QModulesTests::UserConsent
