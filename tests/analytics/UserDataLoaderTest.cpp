#include "analytics/UserDataLoader.h"

#include "analytics/JsonListUtility.h"
#include "analytics/NoUserDataScriptableTracker.h"
#include "analytics/sample/MyGameUserData.h"
#include "engine/storage/DataError.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::LogLevel;

constexpr std::string_view kKey = "MyGame_User_Data";
constexpr std::string_view kNewRecord =
    R"({"storeKey":"MyGame_User_Data","gamesPlayed":0,"playerName":"Awesome Player","deeplink":""})";

class UserDataLoaderTest : public AnalyticsTest {};

TEST_F(UserDataLoaderTest, AValidStoredRecordComesBackUnchanged) {
    // The unknown "future" field does not make the record invalid, and it stays in the store
    // because loading writes nothing.
    const std::string stored =
        R"({"storeKey":"MyGame_User_Data","gamesPlayed":4,"playerName":"Kim","deeplink":"q://x","future":1})";
    store().SetString(kKey, stored);
    const auto data = UserDataLoader::Load<MyGameUserData>(kKey);
    EXPECT_EQ(data->gamesPlayed, 4);
    EXPECT_EQ(data->playerName, "Kim");
    EXPECT_EQ(data->deeplink, "q://x");
    EXPECT_EQ(store().GetString(kKey), stored) << "a loaded record is not written back";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserDataLoaderTest, NothingStoredOrUnusableTextMakesANewRecordSavedAtOnce) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> error;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"{not json", "Old user, but serialization failed!"},
        {R"({"storeKey":"MyGame_User_Data","gamesPlayed":"four"})", "Old user, but serialization failed!"},
        {"[]", "Old user, but serialization failed!"},
        {R"({"storeKey":"MyGame_User_Data","gamesPlayed":-1,"playerName":"Kim","deeplink":""})",
         R"(Old user, but data is not valid!
userData: {"storeKey":"MyGame_User_Data","gamesPlayed":-1,"playerName":"Kim","deeplink":""})"},
        {R"({"gamesPlayed":2})", R"(Old user, but data is not valid!
userData: {"storeKey":"MyGame_User_Data","gamesPlayed":2,"playerName":"","deeplink":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<nothing>"));
        log.Clear();
        if (c.stored) {
            store().SetString(kKey, *c.stored);
        } else {
            store().DeleteKey(kKey);
        }

        const auto data = UserDataLoader::Load<MyGameUserData>(kKey);
        EXPECT_EQ(data->playerName, MyGameUserData::kSamplePlayerName);
        EXPECT_EQ(data->storeKey(), kKey);
        EXPECT_EQ(store().GetString(kKey), kNewRecord);
        const std::vector<std::string> errors = log.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), c.error ? 1u : 0u);
        if (c.error) {
            EXPECT_TRUE(errors[0].starts_with(WithHeader(*c.error))) << errors[0];
            EXPECT_NE(errors[0].find("the stored value \"MyGame_User_Data\" cannot be used"), std::string::npos) << "named";
        }
        EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << "one line for the fault";
        EXPECT_TRUE(Logged(LogLevel::Info, "Creating new user (MyGame_User_Data)\n" + std::string(kNewRecord)));
    }
}

TEST_F(UserDataLoaderTest, ARecordAlwaysSavesUnderTheKeyItWasLoadedFrom) {
    // The key inside the text disagrees with the one passed to Load. The passed key wins,
    // otherwise Save would write to Some_Other_Key and the player's record would stay at
    // gamesPlayed 1.
    store().SetString(kKey, R"({"storeKey":"Some_Other_Key","gamesPlayed":1,"playerName":"Kim"})");
    const auto data = UserDataLoader::Load<MyGameUserData>(kKey);
    data->gamesPlayed = 2;
    data->Save();
    EXPECT_EQ(store().GetString(kKey),
              R"({"storeKey":"MyGame_User_Data","gamesPlayed":2,"playerName":"Kim","deeplink":""})");
    EXPECT_FALSE(store().HasKey("Some_Other_Key"));
}

TEST_F(UserDataLoaderTest, ATrackerWithoutUserDataStoresOnlyItsKeyAndAddsNothing) {
    struct Silent final : NoUserDataScriptableTracker {};
    Silent tracker;
    AnalyticsDictionary dictionary;
    tracker.GetUserData().Populate(dictionary);
    EXPECT_TRUE(dictionary.empty());
    EXPECT_EQ(store().GetString("NO_USER_DATA"), R"({"storeKey":"NO_USER_DATA"})");
    // Compares addresses: a second load would give a different object, and changes made through
    // one would be missing from the other.
    EXPECT_EQ(&tracker.GetUserData(), &tracker.userData()) << "loaded once and kept";
}

TEST(JsonListUtilityTest, WrapsAListInAnObject) {
    const std::vector<std::string> names{"D3PROGRESSION_TOP_5", "D3PROGRESSION_TOP_20"};
    const std::string json = JsonListUtility::ToJson(names);
    EXPECT_EQ(json, R"({"list":["D3PROGRESSION_TOP_5","D3PROGRESSION_TOP_20"]})");
    EXPECT_EQ(JsonListUtility::FromJson<std::string>(json), names);
    // The second argument selects indented output, four spaces a level.
    EXPECT_EQ(JsonListUtility::ToJson(names, true),
              "{\n    \"list\": [\n        \"D3PROGRESSION_TOP_5\",\n        \"D3PROGRESSION_TOP_20\"\n    ]\n}");
    EXPECT_EQ(JsonListUtility::ToJson(std::vector<float>{4.99f, 0.5f}), R"({"list":[4.99,0.5]})");

    // An object without a list counts as an empty list, but unreadable text or an element of the
    // wrong type throws, so a number is not converted to a string.
    EXPECT_TRUE(JsonListUtility::FromJson<std::string>("{}").empty());
    EXPECT_THROW((void)JsonListUtility::FromJson<std::string>("nope"), Engine::DataError);
    EXPECT_THROW((void)JsonListUtility::FromJson<std::string>(R"({"list":[1]})"), Engine::DataError);
}

}  // namespace
}  // namespace QModulesTests::Analytics
