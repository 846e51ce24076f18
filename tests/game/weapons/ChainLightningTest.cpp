/*
 * Runs a chain lightning weapon at the origin against enemies placed along the x axis and checks
 * whom it strikes, when, and where its line is drawn. Tests set up the data first, then the weapon
 * and the enemies, and let time pass in whole frames. The evidence is read back afterwards: hit
 * times and values from the damage recorders, and the two end points from the line renderer.
 * StruckOrder turns those recorded hits into one sequence that can be compared with an expected
 * list.
 */
#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/weapons/ChainLightningWeaponBehaviour.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using namespace WeaponsTesting;
using Engine::Render::LineRenderer;
using GameTemplate::Scripts::Gameplay::Shooting::ChainLightningWeaponBehaviour;
using GameTemplate::Scripts::Gameplay::Shooting::ChainLightningWeaponBehaviourDef;

class ChainLightningTest : public WeaponsTest {
protected:
    // The weapon at the origin with its line off, as in the template.
    LineRenderer& MakeWeapon() {
        // Weapon and line share one object, so a test can reach the weapon's object through the
        // returned line. Construct hands over the game data and has to come before the first
        // frame, in which the weapon already strikes.
        GameObject& weapon = Make("ChainLightning", {0, 0, 0});
        auto& line = weapon.AddComponent<LineRenderer>();
        line.enabled(false);
        weapon.AddComponent<ChainLightningWeaponBehaviour>(ChainLightningWeaponBehaviourDef{LayerMask::Of(kTargets), &line})
            .Construct(*gameData);
        return line;
    }

    // Enemies along the x axis at `xs`.
    std::vector<DamageRecorder*> MakeRow(std::initializer_list<float> xs) {
        // The pointers keep the order of `xs`, not the order of distance: for {12, 4, 8} the
        // nearest enemy is row[1].
        std::vector<DamageRecorder*> row;
        for (const float x : xs) row.push_back(&MakeEnemy("enemy", {x, 0, 0}, kTargets, 1e6f));
        return row;
    }

    // The x of every enemy struck, in the order they were struck.
    [[nodiscard]] static std::vector<float> StruckOrder(const std::vector<DamageRecorder*>& enemies) {
        // Time comes first in the pair so that sorting gives the order of the strikes; hits at the
        // same time fall back to ascending x. An enemy struck twice appears twice. Its x is read
        // now, not at the time of the hit, so the enemies must not have moved.
        std::vector<std::pair<float, float>> struck;  // time, x
        for (const DamageRecorder* enemy : enemies) {
            for (const DamageRecorder::Hit& hit : enemy->hits) struck.emplace_back(hit.time, enemy->transform().position().x);
        }
        std::sort(struck.begin(), struck.end());
        std::vector<float> xs;
        for (const auto& [time, x] : struck) xs.push_back(x);
        return xs;
    }

    void ExpectLine(const LineRenderer& line, Vector3 from, Vector3 to) {
        EXPECT_EQ(line.GetPosition(0), from);
        EXPECT_EQ(line.GetPosition(1), to);
    }
};

// Defaults: 50 a hit, 3 hits, 10 units to the first, 5 per jump, 0.2 s
// between hits, a chain every 1.2 + 3 x 0.2 s.
TEST_F(ChainLightningTest, ThreeEnemiesInARowFourUnitsApartAreEachStruckOnceAFifthOfASecondApart) {
    LineRenderer& line = MakeWeapon();
    // The nearest enemy is not the first one created, so striking in creation order would fail the
    // test.
    std::vector<DamageRecorder*> row = MakeRow({12, 4, 8});
    for (DamageRecorder* enemy : row) AddGlow(*enemy);

    Frames(1);
    EXPECT_TRUE(line.enabled());
    ExpectLine(line, {0, 0, -1}, {4, 0, -1});
    // 0.2 s is 12.8 steps of 1/64 s, so the second strike comes 13 steps after the first. After 16
    // frames the line therefore shows the second link, and the third is still to come.
    Frames(15);
    ExpectLine(line, {4, 0, -1}, {8, 0, -1});
    // 61 frames are about 0.95 s: past the 3 x 0.2 s of the chain, but before the next one at 1.8
    // s.
    Frames(45);
    EXPECT_FALSE(line.enabled()) << "the chain is over";
    ExpectLine(line, Vector3::zero(), Vector3::zero());

    EXPECT_EQ(StruckOrder(row), (std::vector<float>{4, 8, 12}));
    const DamageRecorder& first = *row[1];
    const DamageRecorder& second = *row[2];
    const DamageRecorder& third = *row[0];
    for (const DamageRecorder* enemy : row) {
        ASSERT_EQ(enemy->hits.size(), 1u);
        EXPECT_FLOAT_EQ(enemy->hits[0].value, 50.0f);
        EXPECT_EQ(enemy->hits[0].direction, Vector2::zero());
    }
    // A strike can fall only on a physics step, so a gap may exceed 0.2 s by up to one step but
    // must not fall short of it.
    for (const auto& [earlier, later] : {std::pair{&first, &second}, std::pair{&second, &third}}) {
        const float gap = later->hits[0].time - earlier->hits[0].time;
        EXPECT_GE(gap, 0.2f - 1e-4f);
        EXPECT_LE(gap, 0.2f + static_cast<float>(kStep));
    }
    EXPECT_EQ(EffectsOf(ExplosionType::Lighting), 3) << "every struck enemy glows";

    // 121 frames are about 1.89 s, just past the 1.8 s at which the next chain starts.
    Frames(60);
    ASSERT_EQ(first.hits.size(), 2u);
    EXPECT_NEAR(first.hits[1].time - first.hits[0].time, 1.8f, kStep) << "the next chain";
}

// `healthless` must repeat values of `xs` exactly, because the test looks them up with float
// equality. `struck` is in strike order, not in the order of `xs`.
struct ChainCase {
    const char* what;
    std::vector<float> xs;
    // Those of xs without health.
    std::vector<float> healthless;
    std::vector<float> struck;
};

[[maybe_unused]] void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.what; }

class ChainTargetsTest : public ChainLightningTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTargetsTest, EachJumpGoesToTheNearestEnemyNotStruckYetWithinReach) {
    const ChainCase& c = GetParam();
    MakeWeapon();
    std::vector<DamageRecorder*> enemies;
    for (const float x : c.xs) {
        if (std::find(c.healthless.begin(), c.healthless.end(), x) != c.healthless.end()) {
            Make("healthless", {x, 0, 0}, kTargets).AddComponent<Engine::CircleCollider2D>(0.5f);
        } else {
            enemies.push_back(&MakeEnemy("enemy", {x, 0, 0}, kTargets, 1e6f));
        }
    }
    // About 0.94 s: long enough for three strikes, too short for a second chain, so no enemy is
    // listed twice.
    Frames(60);
    EXPECT_EQ(StruckOrder(enemies), c.struck) << c.what;
}

// In the third case the chain goes from 0 to 1, then to 4 (3 away, while -3 is 4 away). From 4 the
// enemy at 1 is already struck and -3 is 7 away, so it ends after two hits. In the first case 10
// is in reach of the player but 6 away from 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainTargetsTest,
    ::testing::Values(ChainCase{"a jump reaches 5 units, though the first shot reaches 10", {4, 10}, {}, {4}},
                      ChainCase{"nothing within 10 of the player", {-11, 11}, {}, {}},
                      ChainCase{"never back to one struck before", {-3, 4, 1}, {}, {1, 4}},
                      ChainCase{"a collider without health passes the chain on", {4, 8}, {4}, {8}}));

TEST_F(ChainLightningTest, AfterTwoUpgradesFiveEnemiesAreStruckAndAChainComesEvery2_2Seconds) {
    gameData->ChainLightningWeaponMaxHits(gameData->ChainLightningWeaponMaxHits() + 2);
    MakeWeapon();
    // The sixth enemy is only 4 units beyond the fifth, so it is the limit of five hits, not the
    // reach, that spares it.
    std::vector<DamageRecorder*> row = MakeRow({4, 8, 12, 16, 20, 24});
    Frames(100);
    EXPECT_EQ(StruckOrder(row), (std::vector<float>{4, 8, 12, 16, 20}));

    // 150 frames are about 2.34 s, which is past the next chain's start at 1.2 + 5 x 0.2 = 2.2 s.
    Frames(50);
    ASSERT_EQ(row[0]->hits.size(), 2u);
    EXPECT_NEAR(row[0]->hits[1].time - row[0]->hits[0].time, 2.2f, kStep);
}

TEST_F(ChainLightningTest, SwitchingTheWeaponOffEndsTheChainAndClearsTheLine) {
    LineRenderer& line = MakeWeapon();
    std::vector<DamageRecorder*> row = MakeRow({4, 8});
    Frames(1);
    // No frame runs between this call and the checks, so the line has to be cleared by the
    // deactivation itself.
    line.gameObject().SetActive(false);
    EXPECT_FALSE(line.enabled());
    ExpectLine(line, Vector3::zero(), Vector3::zero());

    line.gameObject().SetActive(true);
    // 30 frames cover the 13 steps to a second strike, so a resumed chain would show, and so would
    // a new one started by switching the weapon on.
    Frames(30);
    EXPECT_TRUE(row[1]->hits.empty()) << "the cut chain does not go on";
}

}  // namespace
