#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "tests/game/weapons/RocketFixture.h"

namespace {

using namespace RocketTesting;

// The world point (+-5, +-5) on the side of `target`, when `target` lies
// within 5 of it.
std::optional<Vector2> CornerOf(Vector2 target) {
    const Vector2 corner{target.x >= 0.0f ? 5.0f : -5.0f, target.y >= 0.0f ? 5.0f : -5.0f};
    if (Vector2::Distance(target, corner) > 5.0f) return std::nullopt;
    return corner;
}

class BlackHoleWeaponTest : public RocketTest {
protected:
    Shooting::BlackHoleWeapon& MakeWeapon(Vector3 position, SceneObjectPool& rocketPool,
                                          LayerMask obstacles = {}) {
        auto& weapon = Make("BlackHoleWeapon", position)
                           .AddComponent<Shooting::BlackHoleWeapon>(
                               Shooting::BlackHoleWeaponDef{obstacles, LayerMask::Of(kTargets)});
        weapon.Construct(*gameData, &rocketPool);
        return weapon;
    }

    // Runs frames, noting the target of every rocket fired meanwhile.
    void Run(const Shooting::BlackHoleWeapon& weapon, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
            runtime.Frame();
            if (rockets.size() > targets.size()) targets.push_back(weapon.TargetPos());
        }
    }

    std::vector<Vector2> targets;
};

// With no enemy in range the weapon still fires, every RocketFireRate
// seconds rounded up to the next physics step, at random spots near the
// world's corners wherever the player is; a lowered rate applies from the
// next shot on.
TEST_F(BlackHoleWeaponTest, WithoutTargetsItFiresOnTimeAtRandomSpotsNearTheWorldCorners) {
    MakeEnemy("out of range", {18, -3, 0});
    Shooting::BlackHoleWeapon& weapon = MakeWeapon({1, -3, 0}, RocketPool(nullptr));

    Run(weapon, 2.0);
    EXPECT_TRUE(rockets.empty()) << "the first rocket waits a full fire rate";
    Run(weapon, 2.0 * 7);
    ASSERT_EQ(rockets.size(), 7u);
    EXPECT_NEAR(rockets[0].time, 2.0, 2.0 * kStep);
    for (size_t i = 1; i < rockets.size(); ++i) {
        EXPECT_FLOAT_EQ(rockets[i].time - rockets[i - 1].time, 2.0f + static_cast<float>(kStep)) << i;
    }
    std::set<std::pair<float, float>> corners;
    for (Vector2 target : targets) {
        const std::optional<Vector2> corner = CornerOf(target);
        ASSERT_TRUE(corner) << target.x << ", " << target.y;
        corners.insert({corner->x, corner->y});
    }
    EXPECT_GE(corners.size(), 2u) << "the corner is drawn for each rocket";

    // The wait for the 8th rocket began at the 7th: only the 9th is sooner.
    gameData->RocketFireRate(1.0f);
    Run(weapon, 0.5);
    ASSERT_EQ(rockets.size(), 8u);
    EXPECT_FLOAT_EQ(rockets[7].time - rockets[6].time, 2.0f + static_cast<float>(kStep));
    Run(weapon, 1.1);
    ASSERT_EQ(rockets.size(), 9u);
    EXPECT_FLOAT_EQ(rockets[8].time - rockets[7].time, 1.0f + static_cast<float>(kStep));
}

struct TargetCase {
    const char* what;
    std::vector<Vector3> enemies;
    // Index of the enemy aimed at; none: a random spot.
    std::optional<size_t> aimedAt;
};

[[maybe_unused]] void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.what; }

class BlackHoleTargetTest : public BlackHoleWeaponTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BlackHoleTargetTest, ARocketGoesToTheNearestEnemyInRangeUnlessItIsTooClose) {
    const TargetCase& c = GetParam();
    for (const Vector3& position : c.enemies) MakeEnemy("enemy", position);
    SceneObjectPool& rocketPool = RocketPool(nullptr);
    Shooting::BlackHoleWeapon& weapon = MakeWeapon({0, 0, 0}, rocketPool);
    runtime.Frame();
    weapon.FireRocket();

    ASSERT_EQ(rockets.size(), 1u);
    GameObject* rocket = rockets[0].object.get();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->transform().position(), Vector3(0, 0, 0)) << "a rocket starts at the weapon";
    const Vector2 target = rocket->GetComponent<Shooting::Rocket>()->Target();
    EXPECT_EQ(target, weapon.TargetPos());
    if (c.aimedAt) {
        EXPECT_EQ(target, c.enemies[*c.aimedAt].xy()) << c.what;
    } else {
        EXPECT_TRUE(CornerOf(target)) << c.what << ": " << target.x << ", " << target.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlackHoleTargetTest,
    ::testing::Values(TargetCase{"an enemy in range", {{8, 0, 0}}, 0},
                      TargetCase{"the nearest of two", {{12, 0, 0}, {0, -9, 0}}, 1},
                      TargetCase{"range counts to the enemy's edge", {{15.3f, 0, 0}}, 0},
                      TargetCase{"too close to the player", {{3, 0, 0}}, std::nullopt},
                      TargetCase{"the nearest too close hides the others", {{3, 0, 0}, {9, 0, 0}}, std::nullopt},
                      TargetCase{"out of range", {{16, 0, 0}}, std::nullopt}));

TEST_F(BlackHoleWeaponTest, TheObstacleSearchSkipsHiddenEnemies) {
    MakeEnemy("hidden", {6, 0, 0});
    DamageRecorder& open = MakeEnemy("open", {0, -9, 0});
    MakeBlock({3, 0}, {0.5f, 4});
    Shooting::BlackHoleWeapon& weapon = MakeWeapon({0, 0, 0}, RocketPool(nullptr), LayerMask::Of(kBlocks));
    runtime.Frame();

    EXPECT_EQ(weapon.FindClosestEnemy(true), &open.transform());
    Engine::Transform* nearest = weapon.FindClosestEnemy(false);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->gameObject().name(), "hidden");
}

// The rocket flies to a fixed point at 10 units per second, at depth 0,
// and there opens a black hole, shows its burst and goes away for good.
TEST_F(BlackHoleWeaponTest, ARocketOpensABlackHoleAtItsTarget) {
    SceneObjectPool& holePool = HolePool();
    SceneObjectPool& rocketPool = RocketPool(&holePool);
    GameObject* rocket = rocketPool.GetItem();
    ASSERT_NE(rocket, nullptr);
    rocket->transform().position({0, 0, -2});
    auto* flight = rocket->GetComponent<Shooting::Rocket>();
    flight->Target({6, 8});
    EXPECT_EQ(flight->GetDirection(), Vector2(6, 8)) << "towards the target, not normalised";

    // 10 units take 64 frames of 1/64 s.
    runtime.RunFrames(63);
    EXPECT_TRUE(holes.empty());
    EXPECT_TRUE(effects.effects.empty());
    EXPECT_EQ(rocket->transform().position().z, 0.0f);
    runtime.Frame();

    ASSERT_EQ(holes.size(), 1u);
    ASSERT_TRUE(holes[0].object);
    EXPECT_NEAR(holes[0].object->transform().position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(holes[0].object->transform().position().y, 8.0f, 1e-4f);
    ASSERT_EQ(effects.effects.size(), 1u);
    EXPECT_EQ(effects.effects[0].type, ExplosionType::ExplosionFire);
    EXPECT_EQ(effects.effects[0].position, Vector3(6, 8, 0));
    EXPECT_FLOAT_EQ(effects.effects[0].duration, 0.25f);
    EXPECT_FALSE(rockets[0].object) << "the rocket is destroyed";
    EXPECT_EQ(rocketPool.CountIdle(), 0) << "not returned to its pool";
}

}  // namespace
