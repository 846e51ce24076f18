#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/RunSummary.h"
#include "game/core/RoundSummary.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using GameTemplate::Gameplay::RoundSummary;

class RoundSummaryTest : public GameCoreTesting::GameCoreTest {
protected:
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Frame();
    }
};

TEST_F(RoundSummaryTest, ARoundsResultCountsItsOwnKillsAndTimeAndGoesWhenTheNextRoundStarts) {
    Engine::RunSummary::Set("kills", 40);  // an earlier round's
    RoundSummary::RoundStarted(120.0f);
    EXPECT_EQ(RoundSummary::RoundNumber(), 1);
    EXPECT_TRUE(std::ranges::none_of(Engine::RunSummary::Entries(),
                                     [](const auto& entry) { return entry.first == "round_seconds"; }))
        << "reported once a round has ended";
    EXPECT_FALSE(RoundSummary::LastResult().has_value()) << "no result while the round runs";

    Play(90);
    Engine::RunSummary::Add("kills", 7);
    Engine::RunSummary::Set("level", 3);
    RoundSummary::RoundLost();

    const auto result = RoundSummary::LastResult();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->won);
    EXPECT_NEAR(result->seconds, 90 * runtime.clock().frameStep(), 1e-3);
    EXPECT_EQ(result->kills, 7);
    EXPECT_EQ(result->level, 3);
    EXPECT_NEAR(Engine::RunSummary::Get("round_seconds"), result->seconds, 1e-6);
    EXPECT_EQ(RoundSummary::RoundNumber(), 2) << "the next round's number";

    RoundSummary::RoundStarted(150.0f);
    EXPECT_FALSE(RoundSummary::LastResult().has_value());
}

}  // namespace
