/*
 * Fires a downward laser at enemies and blocks and checks the beam's timing, its length and the
 * damage it does. While the beam is on, it hurts the first thing below it in each physics step, so
 * the number of recorded hits also measures how long it lasted. The line renderer shows where the
 * beam starts and ends, and a child object marks the impact. Tests build the laser with MakeLaser,
 * run frames and compare these three sources.
 */
#include <ostream>

#include "engine/render/LineRenderer.h"
#include "game/weapons/LaserBehaviour.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using namespace WeaponsTesting;
using Engine::Render::LineRenderer;

class LaserTest : public WeaponsTest {
protected:
    // References to parts of one scene object and its child, valid as long as that object exists.
    struct Laser {
        LaserBehaviour& laser;
        LineRenderer& line;
        GameObject& impact;
    };

    // A laser as the player's template has it: beam and impact effect off.
    Laser MakeLaser(Vector3 position) {
        GameObject& object = Make("Laser", position);
        auto& line = object.AddComponent<LineRenderer>();
        line.enabled(false);
        // As a child, the impact object is switched separately from the laser: the beam can turn
        // it off while the weapon stays active.
        GameObject& impact = scene().CreateGameObject("Impact", &object.transform());
        impact.SetActive(false);
        auto& laser = object.AddComponent<LaserBehaviour>(LaserBehaviourDef{LayerMask::Of(kTargets), &line, &impact});
        laser.Construct(*gameData);
        return {laser, line, impact};
    }

    // Runs frames until `enemy` has been hit `count` times, at most `limit`.
    void FramesUntilHits(const DamageRecorder& enemy, std::size_t count, int limit) {
        // Reaching `limit` is not reported as a failure, so callers have to check the number of
        // hits themselves.
        for (int i = 0; i < limit && enemy.hits.size() < count; ++i) Frames(1);
    }
};

// Defaults: a beam of 1.75 s every 5.25 s, 15 per physics step.
TEST_F(LaserTest, AnEnemyBelowTakesTheDamageInEveryStepOfTheBeamAndOnesBesideOrAboveNothing) {
    Laser laser = MakeLaser({0, 0, -2});
    DamageRecorder& below = MakeEnemy("below", {0, -5, 0}, kTargets, 1e6f);
    DamageRecorder& beside = MakeEnemy("beside", {1.5f, -5, 0});
    DamageRecorder& above = MakeEnemy("above", {0, 5, 0});

    Frames(1);
    ASSERT_EQ(below.hits.size(), 1u) << "the first beam comes in the first physics step";
    EXPECT_TRUE(laser.line.enabled());
    EXPECT_TRUE(laser.impact.activeSelf());
    const float start = below.hits[0].time;

    // 131 frames in all, about 2.05 s: after the beam's end at 1.75 s and well before the next one
    // at 5.25 s.
    Frames(130);
    EXPECT_FALSE(laser.line.enabled()) << "the beam is off after its duration";
    EXPECT_FALSE(laser.impact.activeSelf());
    // 1.75 s are 112 steps; one hit more or less is allowed for the steps at the beam's ends.
    EXPECT_NEAR(static_cast<double>(below.hits.size()), 1.75 / kStep, 1.0) << "one hit per physics step";
    for (const DamageRecorder::Hit& hit : below.hits) {
        EXPECT_FLOAT_EQ(hit.value, 15.0f);
        EXPECT_EQ(hit.direction, Vector2::zero());
        EXPECT_LE(hit.time, start + 1.75f + static_cast<float>(kStep));
    }
    EXPECT_TRUE(beside.hits.empty());
    EXPECT_TRUE(above.hits.empty());

    const std::size_t firstBeam = below.hits.size();
    // The next beam is due 336 steps after the first, and 131 + 300 frames leave room beyond that.
    // Stopping at its first hit gives the start time of the new beam.
    FramesUntilHits(below, firstBeam + 1, 300);
    ASSERT_EQ(below.hits.size(), firstBeam + 1);
    EXPECT_NEAR(below.hits.back().time - start, 5.25f, kStep) << "a new beam every cooldown + duration";
}

// `endY` follows from the laser's height of 1 and the colliders: 1 - 100 = -99 with nothing below,
// -5 + 0.5 = -4.5 for the enemy's top, -2 + 0.5 = -1.5 for the block's top.
struct BeamCase {
    const char* what;
    bool enemy;
    bool blockInFront;
    // Where the beam ends, below the laser at (2, 1).
    float endY;
};

[[maybe_unused]] void PrintTo(const BeamCase& c, std::ostream* os) { *os << c.what; }

class LaserBeamTest : public LaserTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(LaserBeamTest, TheBeamEndsAtTheFirstThingBelowAtDepthMinusOne) {
    const BeamCase& c = GetParam();
    Laser laser = MakeLaser({2, 1, -2});
    DamageRecorder* enemy = c.enemy ? &MakeEnemy("enemy", {2, -5, 0}) : nullptr;
    // The block is put on the targets' layer because that is the mask the laser is given. It
    // stands between laser and enemy, so the enemy must stay unhurt.
    if (c.blockInFront) Make("Block", {2, -2, 0}, kTargets).AddComponent<Engine::BoxCollider2D>(Vector2{2, 1});
    Frames(3);

    // The line is drawn at depth -1 although the laser itself is at -2.
    EXPECT_EQ(laser.line.GetPosition(0), Vector3(2, 1, -1)) << c.what;
    const Vector3 end = laser.line.GetPosition(1);
    EXPECT_FLOAT_EQ(end.x, 2.0f) << c.what;
    EXPECT_NEAR(end.y, c.endY, 1e-3f) << c.what;
    EXPECT_EQ(end.z, -1.0f) << c.what;
    EXPECT_EQ(laser.impact.transform().position(), end) << "the impact effect sits at the beam's end";
    if (enemy != nullptr) {
        // Three frames give three hits, one per step, when nothing stands in front.
        EXPECT_EQ(enemy->hits.size(), c.blockInFront ? 0u : 3u) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LaserBeamTest,
                         ::testing::Values(BeamCase{"nothing below: 100 units down", false, false, -99.0f},
                                           BeamCase{"an enemy below: its top", true, false, -4.5f},
                                           BeamCase{"a block without health stops the beam, unhurt", true, true,
                                                    -1.5f}));

TEST_F(LaserTest, AStruckEnemyGlowsAndAnUpgradeCountsFromTheNextStep) {
    MakeLaser({0, 0, 0});
    DamageRecorder& enemy = MakeEnemy("enemy", {0, -3, 0}, kTargets, 1e6f);
    AddGlow(enemy);
    Frames(10);
    EXPECT_EQ(EffectsOf(ExplosionType::Lighting), 10) << "a glow with every hit";

    // Changed in the middle of a beam, after 10 of its 112 steps: hit 9 still has the old 15, hit
    // 10 already 15 + 10 = 25.
    gameData->LaserDamage(gameData->LaserDamage() + 10.0f);
    Frames(1);
    ASSERT_EQ(enemy.hits.size(), 11u);
    EXPECT_FLOAT_EQ(enemy.hits[9].value, 15.0f);
    EXPECT_FLOAT_EQ(enemy.hits[10].value, 25.0f);
}

TEST_F(LaserTest, SwitchingTheWeaponOffEndsTheBeam) {
    Laser laser = MakeLaser({0, 0, 0});
    DamageRecorder& enemy = MakeEnemy("enemy", {0, -3, 0}, kTargets, 1e6f);
    Frames(10);
    laser.laser.gameObject().SetActive(false);
    // Checked before another frame runs, so the deactivation itself must turn off both the line
    // and the impact.
    EXPECT_FALSE(laser.line.enabled());
    EXPECT_FALSE(laser.impact.activeSelf());

    laser.laser.gameObject().SetActive(true);
    const std::size_t before = enemy.hits.size();
    // 74 frames in all are about 1.16 s, still inside the 1.75 s of the first beam. A beam that
    // resumed after switching on would therefore add hits.
    Frames(64);
    EXPECT_EQ(enemy.hits.size(), before) << "no beam until the next one is due";
    EXPECT_FALSE(laser.line.enabled());
}

}  // namespace
