// Stored records whose text cannot be read: each is replaced by a fresh one,
// and its text is kept in the store's rejected table with the reason.

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/AnalyticsUserData.h"
#include "analytics/AppsFlyerConversionData.h"
#include "analytics/InstallParameters.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "analytics/UserDataLoader.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

// The columns are copied into strings, so a row stays usable after the statement and the
// connection are closed.
struct RejectedRow {
    std::string key;
    std::string value;
    std::string reason;
};

// Reads the database file through its own read-only connection, so it sees only what has been
// written to disk. Ordering by rowid puts the latest rejection last, where the test looks for it.
std::vector<RejectedRow> RejectedRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value, reason, time FROM rejected ORDER BY rowid", -1, &rows, nullptr);
    std::vector<RejectedRow> found;
    // SQLite returns a null pointer for a NULL column, from which a string must not be built. The
    // bytes are valid only until the next step, hence the immediate copy.
    const auto text = [&](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
        return bytes == nullptr ? std::string() : std::string(bytes);
    };
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // The time differs on each run, so only its length is compared: 20 characters.
        EXPECT_EQ(text(3).size(), std::string("2026-01-01T00:00:00Z").size()) << "a UTC time";
        found.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return found;
}

// Adds nothing to the base fixture; it gives these tests their own suite name.
class StoredRecordFaultsTest : public AnalyticsTest {};

TEST_F(StoredRecordFaultsTest, AnUnreadableRecordIsReplacedAndItsTextKept) {
    struct Case {
        std::string_view key;
        std::string text;
        std::string reason;  // what the rejected row's reason says
        std::function<void()> load;
        std::function<bool(Engine::SettingsStore&)> fresh;  // the value stored afterwards is a fresh record
    };
    const auto loadQueue = [] { static_cast<void>(TrackEventCacheDataQueue::Load()); };
    const auto noQueue = [](Engine::SettingsStore& s) { return !s.HasKey(TrackEventCacheDataQueue::kStoreKey); };
    const auto loadUser = [] { static_cast<void>(UserDataLoader::Load<AnalyticsUserData>(AnalyticsModuleTracker::kStoreKey)); };
    const auto freshUser = [](Engine::SettingsStore& s) {
        return s.GetString(AnalyticsModuleTracker::kStoreKey).find(R"("sessionCount":0)") != std::string::npos;
    };
    const auto loadInstall = [] { static_cast<void>(UserDataLoader::Load<InstallParameters>(InstallParameters::kStoreKey)); };
    const auto freshInstall = [](Engine::SettingsStore& s) {
        return s.GetString(InstallParameters::kStoreKey).find(R"("m_haveBeenReceived":false)") != std::string::npos;
    };
    const auto loadConversion = [] { static_cast<void>(AppsFlyerConversionData::Load()); };
    const auto noConversion = [](Engine::SettingsStore& s) { return !s.HasKey(AppsFlyerConversionData::kStoreKey); };
    const std::string deep = std::string(200, '[') + std::string(200, ']');

    const std::vector<Case> cases = {
        {TrackEventCacheDataQueue::kStoreKey, R"({"m_data":[{"eventName":"e","eventData":{"x":1e400}}]})",
         R"(Analytics_Events_To_Track: number out of range in member "m_data[0].eventData.x": 1e400 at line 1, column 46)",
         loadQueue, noQueue},
        {TrackEventCacheDataQueue::kStoreKey, R"({"m_data":)" + deep + "}",
         R"(Analytics_Events_To_Track: nesting deeper than 128 levels under member "m_data")", loadQueue, noQueue},
        {AnalyticsModuleTracker::kStoreKey, R"({"sessionCount":1e400})",
         R"(AnalyticsModule_User_Data: number out of range in member "sessionCount": 1e400 at line 1, column 17)",
         loadUser, freshUser},
        {AnalyticsModuleTracker::kStoreKey, R"({"sessionCount":5,"sessionCount":6})",
         R"(AnalyticsModule_User_Data: member "sessionCount" appears twice)", loadUser, freshUser},
        {AnalyticsModuleTracker::kStoreKey, "{\"appName\":\"\xc3\"}",
         "AnalyticsModule_User_Data: parse error at line 1, column 14: syntax error while parsing value - invalid "
         "string: ill-formed UTF-8 byte; last read: '\"<C3>\"'",
         loadUser, freshUser},
        {AnalyticsModuleTracker::kStoreKey, R"({"sessionCount":-3})", "the record is not valid", loadUser, freshUser},
        // Lengths no identifier or user-data value has: each would go with every event.
        {AnalyticsModuleTracker::kStoreKey, R"({"deviceId":")" + std::string(65, 'd') + R"("})",
         R"(AnalyticsModule_User_Data: field "deviceId" is longer than an identifier may be (64 characters))", loadUser,
         freshUser},
        {AnalyticsModuleTracker::kStoreKey, R"({"appName":")" + std::string(1025, 'a') + R"("})",
         R"(AnalyticsModule_User_Data: field "appName" is longer than 1024 characters)", loadUser, freshUser},
        {InstallParameters::kStoreKey, R"({"m_adjustInit":{"adid":")" + std::string(65, 'i') + R"("}})",
         R"(Analytics_InstallParameters: field "m_adjustInit.adid" is longer than an identifier may be (64 characters))",
         loadInstall, freshInstall},
        {AppsFlyerConversionData::kStoreKey, R"({"m_keys":["campaign"],"m_values":[")" + std::string(1025, 'c') + R"("]})",
         R"(Analytics_Conversion_Data: field "m_values[0]" is longer than 1024 characters)", loadConversion, noConversion},
        {InstallParameters::kStoreKey, R"({"m_appsFlyerConversionData":{"m_keys":["a","a"],"m_values":["1","2"]}})",
         R"(Analytics_InstallParameters: the conversion data holds the key "a" twice)", loadInstall, freshInstall},
        {AppsFlyerConversionData::kStoreKey, R"({"m_keys":["media_source","media_source"],"m_values":["x","y"]})",
         R"(Analytics_Conversion_Data: the conversion data holds the key "media_source" twice)", loadConversion,
         noConversion},
        {AppsFlyerConversionData::kStoreKey, R"({"m_keys":["a"],"m_keys":["b"]})",
         R"(Analytics_Conversion_Data: member "m_keys" appears twice)", loadConversion, noConversion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        store().DeleteAll();
        store().SetString(c.key, c.text);
        ASSERT_TRUE(store().Save());
        Restart();
        log.Clear();

        c.load();
        EXPECT_TRUE(c.fresh(store())) << store().GetString(c.key);
        // One line names the fault; a record that reads but is not valid
        // has its validator's line before it.
        std::vector<std::string> said;
        for (const auto& line : log.Lines()) {
            if (line.level >= Engine::LogLevel::Warning) said.push_back(line.message);
        }
        ASSERT_EQ(said.size(), c.reason == "the record is not valid" ? 2u : 1u) << testing::PrintToString(said);
        EXPECT_NE(said.back().find(Engine::SettingsStore::RejectionNotice(c.key, c.reason)), std::string::npos) << said.back();
        ASSERT_TRUE(store().Save());
        Restart();
        const std::vector<RejectedRow> rows = RejectedRows(m_dir.Path() / "settings.db");
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().key, c.key);
        EXPECT_EQ(rows.back().value, c.text);
        EXPECT_EQ(rows.back().reason, c.reason);

        // The next launch reads the fresh record without a word.
        log.Clear();
        c.load();
        EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
    }
}

}  // namespace
}  // namespace QModulesTests::Analytics
