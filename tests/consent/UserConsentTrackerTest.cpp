/*
 * Checks the user data that the consent tracker adds to analytics, and how the module's settings
 * load. The consent values are worked out from the module's current state when the data is
 * populated, while the store holds just the data's own key. Damaged input, whether stored user
 * data or the settings resource, is replaced by defaults and leaves the module usable.
 */
#include "consent/UserConsentTracker.h"

#include "tests/consent/ConsentTestSupport.h"

namespace QModulesTests::UserConsent {
namespace {

using Engine::LogLevel;

class UserConsentTrackerTest : public ConsentTest {
protected:
    [[nodiscard]] AnalyticsDictionary Populated() {
        AnalyticsDictionary userData;
        UserConsentModule::settings().tracker().GetUserData().Populate(userData);
        return userData;
    }
};

TEST_F(UserConsentTrackerTest, UserDataCarriesTheLiveConsentState) {
    EXPECT_EQ(Populated(), (AnalyticsDictionary{{"ads_personalized", true}, {"isLAT", true}}));
    // Neither consent value is in the stored text, so an old entry cannot bring back an outdated
    // answer.
    EXPECT_EQ(store.GetString(UserConsentTracker::kStoreKey), R"({"storeKey":"UserConsent_Analytics_UserData"})");

    store.SetInt(PersonalizedAds::kStoreKey, 0);
    client.answer.isLimitAdTrackingEnabled = true;
    // Both changes take effect through the restart, as the running module has already read the
    // stored consent and the client's answer.
    RestartModule();
    EXPECT_EQ(Populated(), (AnalyticsDictionary{{"ads_personalized", false}, {"isLAT", false}}));
}

TEST_F(UserConsentTrackerTest, CorruptStoredUserDataIsReplaced) {
    // Covers broken JSON, valid JSON that is not an object, a member of the wrong type and bytes
    // that are not UTF-8. Each must end in the same fresh entry, with both values still populated.
    for (const std::string_view corrupt : {"{not json", "[1, 2]", "null", R"({"storeKey": 5})", "\xff\xfe"}) {
        store.SetString(UserConsentTracker::kStoreKey, corrupt);
        RestartModule();
        EXPECT_EQ(Populated().Count(), 2u) << corrupt;
        EXPECT_EQ(store.GetString(UserConsentTracker::kStoreKey), R"({"storeKey":"UserConsent_Analytics_UserData"})")
            << corrupt;
    }
}

TEST_F(UserConsentTrackerTest, TheTrackerIsMadeOnceAndSharedByTheQuestions) {
    UserConsentTracker& tracker = UserConsentModule::settings().tracker();
    // Comparing addresses shows that the questions use the very tracker owned by the settings, not
    // an equal copy.
    EXPECT_EQ(&UserConsentModule::personalizedAds().tracker(), &tracker);
    EXPECT_EQ(&UserConsentModule::legalTerms().tracker(), &tracker);
    EXPECT_EQ(tracker.storeKey(), "UserConsent_Analytics_UserData");
}

class UserConsentSettingsTest : public ConsentTest {};

TEST_F(UserConsentSettingsTest, LoadedFromTheResourceOrDefaultsWhenUnusable) {
    EXPECT_EQ(UserConsentModule::settings().nsUserTrackingUsageDescription(), "Tracking text");

    // A member of the wrong type, cut-off JSON and an empty file. The log is cleared before the
    // restart, so the count below covers this load alone: one error for each bad file.
    for (const std::string_view unusable : {R"({"m_nsUserTrackingUsageDescription": 3})", "{", ""}) {
        WriteSettings(unusable);
        log.Clear();
        RestartModule();
        EXPECT_EQ(UserConsentModule::settings().nsUserTrackingUsageDescription(),
                  UserConsentSettings::DEFAULT_TRACKING_USAGE_DESCRIPTION)
            << unusable;
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u) << unusable;
        EXPECT_FALSE(UserConsentModule::legalTerms().consent()) << "the module still works";
    }
    // A missing file must give the same default text as an unreadable one.
    std::filesystem::remove(Engine::Resources::FileOf(UserConsentSettings::RESOURCE_PATH));
    RestartModule();
    EXPECT_EQ(UserConsentModule::settings().nsUserTrackingUsageDescription(),
              UserConsentSettings::DEFAULT_TRACKING_USAGE_DESCRIPTION);
}

// Does without the fixture, which would point the resource root at its temporary directory. The
// log capture starts before Load(), so any complaint about the file would be caught.
TEST(UserConsentContentTest, TheShippedSettingsHoldTheDefaults) {
    Engine::ScopedLogCapture log;
    const auto settings = UserConsentSettings::Load();
    EXPECT_EQ(settings->nsUserTrackingUsageDescription(), UserConsentSettings::DEFAULT_TRACKING_USAGE_DESCRIPTION);
    EXPECT_TRUE(log.Lines().empty()) << "no error, no unknown member";
}

}  // namespace
}  // namespace QModulesTests::UserConsent
