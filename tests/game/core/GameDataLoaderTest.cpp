#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/storage/DataError.h"
#include "engine/storage/Resources.h"
#include "game/core/data/GameDataLoader.h"

namespace {

using Engine::LogLevel;
using GameTemplate::Scripts::GameData::GameData;
using GameTemplate::Scripts::GameData::GameDataLoader;
using GameTemplate::Scripts::GameData::UnitType;

// The exact warning for a top-level record that the asset leaves out, kept in one place because
// several tests expect it.
std::string MissingRecord(std::string_view name) {
    return "GameData.json: the record \"" + std::string(name) + "\" is missing; all its fields keep their defaults";
}

// Returns the message of the refusal, or "no error" if the asset loads, so an unexpected success
// shows up as a text mismatch. Only DataError is caught; any other exception fails the calling
// test.
std::string DataErrorOf(const Engine::Json& asset) {
    try {
        (void)GameDataLoader::FromJson(asset, "GameData.json");
    } catch (const Engine::DataError& e) {
        return e.what();
    }
    return "no error";
}

TEST(GameDataLoaderTest, MissingFieldsKeepTheirDefaultsAndNestedRecordsAreRead) {
    const Engine::ScopedLogCapture log;
    // All five top-level records are present, two of them empty, because an absent one would log a
    // warning and break the empty-log check at the end. The _shootingData left out inside
    // _playerData causes no warning.
    const Engine::Json asset = {
        {"_countdownTime", 90.0},
        {"_playerBlocksCollision", false},
        {"_enemiesData", {{"_hp", 12}, {"_shootingData", {{"_bulletDamage", 9}}}}},
        {"_playerData", {{"_unitData", {{"_hp", 100}, {"_unitType", 0}, {"_inertia", 0.9}}}}},
        {"_explosiveEnemiesData", {{"_destoryRadius", 3.5}}},
        {"_bossData", Engine::Json::object()},
        {"_shootingEnemiesData", Engine::Json::object()},
    };
    const GameData data = GameDataLoader::FromJson(asset, "GameData.json");

    EXPECT_FLOAT_EQ(data.CountdownTime(), 90.0f);
    EXPECT_FALSE(data.PlayerBlocksCollision());
    // This field and the next two are not in the asset, so these are their defaults.
    EXPECT_FLOAT_EQ(data.CountdownTimeAddPerVictory(), 30.0f);
    EXPECT_EQ(data.TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(data.PlayerBulletPushForce(), 1777.5f);
    EXPECT_EQ(data.EnemiesData().Hp(), 12);
    EXPECT_FLOAT_EQ(data.EnemiesData().ShootingData().BulletDamage(), 9.0f);
    EXPECT_EQ(data.PlayerData().UnitData().Hp(), 100);
    EXPECT_EQ(data.PlayerData().UnitData().UnitType(), UnitType::Player);
    EXPECT_FLOAT_EQ(data.PlayerData().UnitData().Inertia(), 0.9f);
    // The member is stored as _destoryRadius, and an asset has to use that spelling to set this
    // value.
    EXPECT_FLOAT_EQ(data.ExplosiveEnemiesData().DestroyRadius(), 3.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameDataLoaderTest, UnknownMembersAndStoredDeltasAreIgnoredWithAWarningEach) {
    const Engine::ScopedLogCapture log;
    // Holds a misspelt field, a delta and a misspelt field inside a record. A delta is runtime
    // state, so the loader treats one in the asset like an unknown member.
    const Engine::Json asset = {
        {"_countdownTim", 10.0},
        {"_laserDamageDelta", 5.0},
        {"_bossData", {{"_bossHpp", 3}}},
    };
    const GameData data = GameDataLoader::FromJson(asset, "GameData.json");

    EXPECT_FLOAT_EQ(data.CountdownTime(), 120.0f);
    // Stays at the default 15; had the stored delta of 5 been applied, this would read 20.
    EXPECT_FLOAT_EQ(data.LaserDamage(), 15.0f);
    EXPECT_FLOAT_EQ(data.LaserDamageDelta(), 0.0f);
    // Comparing the whole list also fixes its order: missing records come before unknown members.
    // _bossData is present, so it is not reported as missing, and its unknown member is named with
    // the full path.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{MissingRecord("_enemiesData"), MissingRecord("_explosiveEnemiesData"),
                                        MissingRecord("_shootingEnemiesData"), MissingRecord("_playerData"),
                                        "GameData.json: unknown member \"_countdownTim\" ignored",
                                        "GameData.json: unknown member \"_laserDamageDelta\" ignored",
                                        "GameData.json: unknown member \"_bossData._bossHpp\" ignored"}));
}

TEST(GameDataLoaderTest, AWrongTypeIsADataErrorNamingFileAndField) {
    EXPECT_EQ(DataErrorOf({{"_countdownTime", "soon"}}),
              "GameData.json: field \"_countdownTime\" must be a number (found: string)");
    // A fraction in an integer field is refused, not rounded to 59 or 60.
    EXPECT_EQ(DataErrorOf({{"_targetFrameRate", 59.5}}),
              "GameData.json: field \"_targetFrameRate\" must be an integer from -2147483648 to 2147483647 (found: "
              "number)");
    // Bullet damage is held in sixteen bits, so 70000 is above its limit of 65535. The loader
    // refuses it, whereas the setter of ShootingData clamps. The field must be named with its
    // whole path.
    const std::string nested = DataErrorOf({{"_playerData", {{"_shootingData", {{"_bulletDamage", 70000}}}}}});
    EXPECT_NE(nested.find("GameData.json"), std::string::npos) << nested;
    EXPECT_NE(nested.find("_playerData._shootingData._bulletDamage"), std::string::npos) << nested;
    // A number where a record belongs is refused too, and so is an asset whose root is not an
    // object.
    EXPECT_NE(DataErrorOf({{"_bossData", 3}}).find("\"_bossData\""), std::string::npos);
    EXPECT_NE(DataErrorOf(Engine::Json::array()).find("GameData.json"), std::string::npos);
}

TEST(GameDataLoaderTest, ValuesOutsideTheEditorRangesAreClampedWithAWarning) {
    // The readers capture nothing, so the unary plus in the table can turn them into plain
    // function pointers. The card count is cast to float to fit the shared result type.
    const auto skillCards = [](const GameData& d) { return static_cast<float>(d.SkillCardsCount()); };
    const auto stretch = [](const GameData& d) { return d.StretchCoefficient(); };
    const auto inertia = [](const GameData& d) { return d.PlayerData().UnitData().Inertia(); };
    // Skill cards show both ends of a range of 2 to 6: 9 becomes 6 and 1 becomes 2, each with a
    // warning, while 6 itself is allowed and stays silent.
    const struct {
        Engine::Json asset;
        float (*read)(const GameData&);
        float expected;
        bool warned;
    } cases[] = {
        {{{"_skillCardsCount", 9}}, +skillCards, 6.0f, true},
        {{{"_skillCardsCount", 1}}, +skillCards, 2.0f, true},
        {{{"_skillCardsCount", 6}}, +skillCards, 6.0f, false},
        {{{"_stretchCoefficient", 0.5}}, +stretch, 0.2f, true},
        {{{"_stretchCoefficient", 0.2}}, +stretch, 0.2f, false},
        {{{"_stretchCoefficient", -0.1}}, +stretch, 0.0f, true},
        {{{"_playerData", {{"_unitData", {{"_inertia", 1.5}}}}}}, +inertia, 1.0f, true},
    };
    for (const auto& c : cases) {
        const Engine::ScopedLogCapture log;
        const GameData data = GameDataLoader::FromJson(c.asset, "GameData.json");
        EXPECT_FLOAT_EQ(c.read(data), c.expected) << c.asset.dump();
        // Counts only the clamping warnings, because these small assets also draw warnings about
        // the records they leave out.
        const auto clamped = std::ranges::count_if(log.Messages(LogLevel::Warning), [](const std::string& warning) {
            return warning.find("outside the editor's range") != std::string::npos;
        });
        EXPECT_EQ(clamped, c.warned ? 1 : 0) << c.asset.dump();
    }
    // The captures in the loop are gone by now, so one case is loaded again to check the full
    // wording and the nested path.
    const Engine::ScopedLogCapture log;
    (void)GameDataLoader::FromJson({{"_playerData", {{"_unitData", {{"_inertia", 1.5}}}}}}, "GameData.json");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "GameData.json: field \"_playerData._unitData._inertia\" is 1.5, outside the editor's "
                             "range 0 to 1; using 1"));
}

// Designer faults that would otherwise run silently: a value the field cannot
// hold, a count or duration outside its bounds, a record left out.
TEST(GameDataLoaderTest, FaultsOfTheAssetNameTheFileAndTheMember) {
    struct Case {
        std::string text;
        std::string error;  // empty: loads, with `warning`
        std::string warning = {};
    };
    const std::vector<Case> cases = {
        {R"({"_countdownTime": 1e300})",
         R"(GameData.json: field "_countdownTime" is out of range: 1e+300 (must be a number from -3.4028235e+38 to 3.4028235e+38))"},
        {R"({"_countdownTime": 1e400})",
         R"(GameData.json: number out of range in member "_countdownTime": 1e400 at line 1, column 20)"},
        {R"({"_numberOfSmallEnemies": 100000000})",
         R"(GameData.json: field "_numberOfSmallEnemies" is 100000000, outside its bounds 0 to 10)"},
        {R"({"_enemiesData": {"_maxCount": -1}})", R"(GameData.json: field "_enemiesData._maxCount" is -1, outside its bounds 0 to 1000)"},
        {R"({"_enemiesData": {"_iterationMaxCount": 5000}})",
         R"(GameData.json: field "_enemiesData._iterationMaxCount" is 5000, outside its bounds 0 to 10)"},
        {R"({"_enemiesData": {"_spawnRateDelay": 0}})",
         R"(GameData.json: field "_enemiesData._spawnRateDelay" is 0, outside its bounds 0.01 to 3600)"},
        {R"({"_enemiesData": {"_iterationDelay": 1}})",
         R"(GameData.json: field "_enemiesData._iterationDelay" is 1, outside its bounds 2 to 3600)"},
        {R"({"_increaseIntervalEnemySpawn": 5})",
         R"(GameData.json: field "_increaseIntervalEnemySpawn" is 5, outside its bounds 10 to 3600)"},
        {R"({"_coefficientMaxIterationEnemySpawn": 3})",
         R"(GameData.json: field "_coefficientMaxIterationEnemySpawn" is 3, outside its bounds 0 to 2)"},
        {R"({"_damageInterval": -1})", R"(GameData.json: field "_damageInterval" is -1, outside its bounds 0.01 to 3600)"},
        {R"({"_homingRocketsPerVolley": 1000})", R"(GameData.json: field "_homingRocketsPerVolley" is 1000, outside its bounds 0 to 10)"},
        {R"({"_countdownTime": -10})", R"(GameData.json: field "_countdownTime" is -10, outside its bounds 1 to 3600)"},
        {R"({"_explosiveWeaponForce": 3e38})",
         R"(GameData.json: field "_explosiveWeaponForce" is 3e+38, outside its bounds 0 to 10000)"},
        {R"({"_playerData": {"_shootingData": {"_bulletSpeed": 1e30}}})",
         R"(GameData.json: field "_playerData._shootingData._bulletSpeed" is 1e+30, outside its bounds 1 to 1000)"},
        {R"({"_playerData": {"_unitData": {"_unitType": 99}}})",
         R"(GameData.json: field "_playerData._unitData._unitType" is 99, outside its bounds 0 to 1)"},
        {R"({"_bonusChance": 1.5})", R"(GameData.json: field "_bonusChance" is 1.5, outside its bounds 0 to 1)"},
        {R"({"_bossData": {"_generateBossOnSecond": [60, -5]}})",
         R"(GameData.json: field "_bossData._generateBossOnSecond[1]" is -5, outside its bounds 0 to 3600)"},
        {fmt::format(R"({{"_bossData": {{"_generateBossOnSecond": [{}]}}}})", fmt::join(std::vector<int>(21, 60), ",")),
         R"(GameData.json: field "_bossData._generateBossOnSecond" holds 21 values, more than its bound of 20)"},
        {R"({"_countdownTime": 1, "_countdownTime": 2})", R"(GameData.json: member "_countdownTime" appears twice)"},
        {std::string(R"({"_playerData": )") + std::string(200, '[') + std::string(200, ']') + "}",
         R"(GameData.json: nesting deeper than 128 levels under member "_playerData")"},
        {"{}", "", "GameData.json: the asset sets no field; every field keeps its default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        const Engine::ScopedLogCapture log;
        std::string error;
        try {
            (void)GameDataLoader::FromJson(Engine::ParseJson(c.text, "GameData.json"), "GameData.json");
        } catch (const Engine::DataError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        if (!c.warning.empty()) {
            EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{c.warning});
        }
    }
    // Each record left out is named once.
    Engine::Json asset = Engine::Resources::Load("GameData");
    asset.erase("_playerData");
    const Engine::ScopedLogCapture log;
    (void)GameDataLoader::FromJson(asset, "GameData.json");
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{MissingRecord("_playerData")});
}

// The shipped asset: every member is a field the game knows, every value
// within its range, and the nested records are filled.
TEST(GameDataLoaderTest, TheContentAssetLoadsCleanly) {
    const Engine::ScopedLogCapture log;
    const GameData data = GameDataLoader::Load();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_GT(data.EnemiesData().Hp(), 0);
    EXPECT_GT(data.EnemiesData().IterationMaxCount(), 0);
    EXPECT_GT(data.PlayerData().UnitData().Hp(), 0);
    EXPECT_GT(data.PlayerData().ShootingData().BulletDamage(), 0.0f);
    EXPECT_GT(data.BossData().BossHp(), 0);
    EXPECT_EQ(Engine::Resources::Load("GameData").size(), 95u) << "one member per designer field";
}

}  // namespace
