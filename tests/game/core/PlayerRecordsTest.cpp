#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/RunSummary.h"
#include "game/core/PlayerRecords.h"
#include "game/core/RoundSummary.h"
#include "game/core/SessionSettings.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using GameTemplate::Gameplay::PlayerRecords;
using GameTemplate::Gameplay::RoundResult;
using GameTemplate::Gameplay::RoundSummary;

using PlayerRecordsTest = GameCoreTesting::GameCoreTest;

TEST_F(PlayerRecordsTest, RoundsAddUpAndABestValueIsNewOnlyWhenAnEarlierRoundSetOne) {
    struct Case {
        RoundResult round;
        bool time, kills, level;
    };
    const Case cases[] = {
        {{false, 62.5f, 40, 3, {}}, false, false, false},   // the first round: nothing to beat
        {{false, 50.0f, 55, 3, {}}, false, true, false},    // more kills only; level 3 ties
        {{true, 120.0f, 30, 5, {}}, true, false, true},     // longer and higher
        {{false, 120.0f, 55, 5, {}}, false, false, false},  // ties beat nothing
    };
    for (const Case& c : cases) {
        const auto beaten = PlayerRecords::Add(c.round);
        EXPECT_EQ(beaten.time, c.time) << c.round.seconds;
        EXPECT_EQ(beaten.kills, c.kills) << c.round.kills;
        EXPECT_EQ(beaten.level, c.level) << c.round.level;
    }
    GameTemplate::Gameplay::SessionSettings::SetVictory(1);
    const auto records = PlayerRecords::Get();
    EXPECT_FLOAT_EQ(records.bestSeconds, 120.0f);
    EXPECT_EQ(records.mostKills, 55);
    EXPECT_EQ(records.highestLevel, 5);
    EXPECT_EQ(records.roundsPlayed, 4);
    EXPECT_EQ(records.totalKills, 180);
    EXPECT_EQ(records.victories, 1);

    Engine::SettingsStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt(PlayerRecords::kTotalKillsKey), 180) << "saved at once";
}

TEST_F(PlayerRecordsTest, StoredNonsenseReadsAsNoRecordAndTotalsStopAtTheLargestInt) {
    store.SetFloat(PlayerRecords::kBestTimeKey, std::numeric_limits<float>::quiet_NaN());
    store.SetInt(PlayerRecords::kMostKillsKey, -5);
    store.SetInt(PlayerRecords::kRoundsPlayedKey, 3);
    store.SetInt(PlayerRecords::kTotalKillsKey, std::numeric_limits<int>::max() - 1);
    const auto before = PlayerRecords::Get();
    EXPECT_EQ(before.bestSeconds, 0.0f);
    EXPECT_EQ(before.mostKills, 0);

    const auto beaten = PlayerRecords::Add({false, 10.0f, 20, 2, {}});
    EXPECT_TRUE(beaten.time && beaten.kills && beaten.level);
    EXPECT_EQ(PlayerRecords::Get().totalKills, std::numeric_limits<int>::max());
}

TEST_F(PlayerRecordsTest, ARoundsResultIsTakenAtItsEndAndCountedOnce) {
    RoundSummary::RoundStarted(120.0f);
    Engine::RunSummary::Set("kills", 12);
    Engine::RunSummary::Set("level", 2);
    RoundSummary::RoundWon();
    // The won round plays on a moment; it, and a death in it, change nothing.
    Engine::RunSummary::Set("kills", 20);
    RoundSummary::RoundLost();
    ASSERT_TRUE(RoundSummary::LastResult().has_value());
    EXPECT_TRUE(RoundSummary::LastResult()->won);
    EXPECT_EQ(RoundSummary::LastResult()->seconds, 120.0f) << "a won round lasted its whole countdown";
    EXPECT_EQ(RoundSummary::LastResult()->kills, 12);
    EXPECT_EQ(PlayerRecords::Get().roundsPlayed, 1);
    EXPECT_EQ(PlayerRecords::Get().totalKills, 12);

    RoundSummary::RoundStarted(150.0f);
    Engine::RunSummary::Set("kills", 50);
    Engine::RunSummary::Set("level", 4);
    RoundSummary::RoundLost();
    EXPECT_EQ(RoundSummary::LastResult()->kills, 30);
    EXPECT_TRUE(RoundSummary::LastResult()->newRecords.kills);
    EXPECT_TRUE(RoundSummary::LastResult()->newRecords.level);
    EXPECT_EQ(PlayerRecords::Get().totalKills, 42);
}

TEST(ClockTextTest, WholeMinutesAndSecondsCutNotRounded) {
    EXPECT_EQ(GameTemplate::Gameplay::ClockText(102.9f), "01:42");
    EXPECT_EQ(GameTemplate::Gameplay::ClockText(0.0f), "00:00");
    EXPECT_EQ(GameTemplate::Gameplay::ClockText(-3.0f), "00:00");
    EXPECT_EQ(GameTemplate::Gameplay::ClockText(3600.0f), "60:00");
}

}  // namespace
