/*
 * Launches volleys of homing rockets from a weapon and follows them until they burst on an enemy,
 * on an obstacle, or after losing their target. The weapon starts inactive and fires in the first
 * frame after it is switched on, so a test places its enemies before that. Launches are read from
 * `rockets`, bursts from the recorded effects and damage from the enemies' recorders. Rockets are
 * held through weak references, because a burst destroys them and the tests check exactly that.
 */
#include <algorithm>
#include <ostream>

#include "tests/game/weapons/RocketFixture.h"

namespace {

using namespace RocketTesting;

// Tests have to add the enemies they want recognised to `enemies` themselves; Targets knows no
// others.
class HomingRocketTest : public RocketTest {
protected:
    // The weapon's object is switched on by hand, as the player's controller
    // does.
    Shooting::HomingRocketWeapon& MakeWeapon(Vector3 position) {
        GameObject& object = Make("HomingRocketWeapon", position);
        // Deactivated before the component is added, so that no volley can start before Construct
        // has supplied the data and the pool.
        object.SetActive(false);
        auto& weapon = object.AddComponent<Shooting::HomingRocketWeapon>(
            Shooting::HomingRocketWeaponDef{LayerMask::Of(kTargets)});
        weapon.Construct(*gameData, &rocketPool);
        return weapon;
    }

    // The objects the rockets taken out so far chase, in launch order.
    std::vector<GameObject*> Targets() {
        // A rocket's target is worked out rather than read: GetDirection gives the whole vector to
        // the target, so position plus direction is the target's position. A rocket at (0, 0) with
        // direction (1, 3) is matched to the enemy at (1, 3). This needs enemies that stand apart
        // from one another.
        std::vector<GameObject*> chased;
        for (const Spawn& spawn : rockets) {
            GameObject* rocket = spawn.object.get();
            // A rocket that has burst leaves an empty reference and is skipped, so indices match
            // `rockets` only while all of them are flying.
            if (rocket == nullptr) continue;
            const Vector2 target =
                rocket->transform().position().xy() + rocket->GetComponent<Shooting::HomingRocket>()->GetDirection();
            for (DamageRecorder* enemy : enemies) {
                if (Vector2::Distance(enemy->transform().position().xy(), target) < 1e-4f) {
                    chased.push_back(&enemy->gameObject());
                }
            }
        }
        return chased;
    }

    SceneObjectPool& rocketPool = HomingRocketPool();
    std::vector<DamageRecorder*> enemies;
};

// `expectedRockets` is the smaller of the enemies in range and 5 plus the upgrades: 8 enemies with
// 2 upgrades give 7.
struct VolleyCase {
    const char* what;
    int enemiesInRange;
    int upgrades;
    int expectedRockets;
};

[[maybe_unused]] void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.what; }

class HomingVolleyTest : public HomingRocketTest, public ::testing::WithParamInterface<VolleyCase> {};

// One rocket per enemy collider in range, in the order the query returns
// them (nearest first), up to HomingRocketsPerVolley.
TEST_P(HomingVolleyTest, AVolleyHasOneRocketPerEnemyInRangeUpToTheLimit) {
    const VolleyCase& c = GetParam();
    for (int i = 0; i < c.enemiesInRange; ++i) {
        // Each enemy stands farther away than the one before, (1, 3) at 3.16 and (2, 3.5) at 4.03,
        // so the order of creation is also nearest first. The comparison by index below relies on
        // that.
        enemies.push_back(&MakeEnemy("enemy", {1.0f + static_cast<float>(i), 3.0f + 0.5f * static_cast<float>(i), 0}));
    }
    // Left out of `enemies` on purpose: a rocket chasing it would find no match, and the count of
    // chased targets would fall short.
    MakeEnemy("out of range", {0, -11, 0});
    for (int i = 0; i < c.upgrades; ++i) gameData->HomingRocketsPerVolley(gameData->HomingRocketsPerVolley() + 1);
    Shooting::HomingRocketWeapon& weapon = MakeWeapon({0, 0, 0});
    runtime.Frame();
    EXPECT_TRUE(rockets.empty()) << "nothing before the weapon is switched on";

    weapon.gameObject().SetActive(true);
    runtime.Frame();
    ASSERT_EQ(static_cast<int>(rockets.size()), c.expectedRockets) << c.what << ": the first volley goes at once";
    const std::vector<GameObject*> chased = Targets();
    ASSERT_EQ(static_cast<int>(chased.size()), c.expectedRockets);
    for (int i = 0; i < c.expectedRockets; ++i) {
        EXPECT_EQ(chased[static_cast<size_t>(i)], &enemies[static_cast<size_t>(i)]->gameObject())
            << c.what << ": rocket " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HomingVolleyTest,
                         ::testing::Values(VolleyCase{"three enemies", 3, 0, 3},
                                           VolleyCase{"eight enemies", 8, 0, 5},
                                           VolleyCase{"eight enemies after two upgrades", 8, 2, 7},
                                           VolleyCase{"no enemy in range", 0, 0, 0}));

// The rocket chases its enemy as it moves, at 10 units per second, hurts it
// on arrival and bursts there; volleys follow every 2 s.
TEST_F(HomingRocketTest, ARocketChasesItsEnemyHurtsItAndBurstsVolleysFollowOnTime) {
    DamageRecorder& enemy = MakeEnemy("enemy", {0, 6, 0});
    enemies.push_back(&enemy);
    MakeWeapon({0, 0, -2}).gameObject().SetActive(true);
    runtime.Frame();
    ASSERT_EQ(rockets.size(), 1u);
    const Engine::WeakRef<GameObject> rocket = rockets[0].object;
    ASSERT_TRUE(rocket);

    // Moved after the launch, so a rocket that kept its first heading would miss. 5 units at 10
    // per second take 0.5 s or 32 frames: no hit is expected after 31 frames, one after 34.
    enemy.transform().position({3, 4, 0});  // 5 units away
    runtime.RunFrames(30);
    EXPECT_TRUE(enemy.hits.empty());
    EXPECT_EQ(rocket->transform().position().z, 0.0f);
    runtime.RunFrames(3);
    ASSERT_EQ(enemy.hits.size(), 1u);
    EXPECT_FLOAT_EQ(enemy.hits[0].value, 10.0f);
    EXPECT_EQ(enemy.hits[0].direction, Vector2::zero());
    ASSERT_EQ(effects.effects.size(), 1u);
    EXPECT_EQ(effects.effects[0].type, ExplosionType::HomingRocket);
    EXPECT_EQ(effects.effects[0].position, Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(effects.effects[0].duration, 0.25f);
    EXPECT_FALSE(rocket) << "a rocket bursts once and goes for good";
    // The burst rocket is destroyed and not returned, unlike a bullet, so the pool holds nothing
    // idle.
    EXPECT_EQ(rocketPool.CountIdle(), 0);

    gameData->HomingRocketDamage(13.0f);
    // Subtracts the 1 + 30 + 3 frames already run, to stop at exactly 128. The first volley came
    // in frame 1, so the next is due in frame 129.
    Seconds(2.0 - 34 * kStep);
    EXPECT_EQ(rockets.size(), 1u);
    runtime.Frame();
    ASSERT_EQ(rockets.size(), 2u) << "the next volley 2 s after the first";
    EXPECT_NEAR(rockets[1].time - rockets[0].time, 2.0f, 1e-4f);
    Seconds(1.0);
    ASSERT_EQ(enemy.hits.size(), 2u);
    EXPECT_FLOAT_EQ(enemy.hits[1].value, 13.0f) << "the damage is read on arrival";
}

TEST_F(HomingRocketTest, ARocketWhoseTargetIsDestroyedBurstsWhereItIsOnTheNextFrame) {
    DamageRecorder& enemy = MakeEnemy("enemy", {0, 8, 0});
    enemies.push_back(&enemy);
    MakeWeapon({0, 0, 0}).gameObject().SetActive(true);
    // The enemy is 0.8 s of flight away, so after 10 frames the rocket is still on its way.
    runtime.RunFrames(10);
    ASSERT_EQ(rockets.size(), 1u);
    const Engine::WeakRef<GameObject> rocket = rockets[0].object;
    ASSERT_TRUE(rocket);

    Engine::Destroy(enemy.gameObject());
    runtime.Frame();
    ASSERT_TRUE(rocket);
    // Taken after the frame in which the enemy goes. The burst must match it exactly, so the
    // rocket may not move on in the frame in which it finds its target gone.
    const Vector3 where = rocket->transform().position();
    EXPECT_TRUE(effects.effects.empty());
    runtime.Frame();
    ASSERT_EQ(effects.effects.size(), 1u);
    EXPECT_EQ(effects.effects[0].type, ExplosionType::HomingRocket);
    EXPECT_EQ(effects.effects[0].position, where);
    EXPECT_FALSE(rocket);
}

TEST_F(HomingRocketTest, ARocketBurstsOnAnObstacleWithoutDamage) {
    DamageRecorder& enemy = MakeEnemy("enemy", {0, 8, 0});
    enemies.push_back(&enemy);
    MakeBlock({0, 4}, {4, 0.5f});
    MakeWeapon({0, 0, 0}).gameObject().SetActive(true);
    // Reaching the enemy unhindered would take 0.8 s, so 1.5 s would show a hit, yet it ends
    // before the second volley at 2 s.
    Seconds(1.5);

    ASSERT_EQ(effects.effects.size(), 1u) << "one burst, at the block";
    EXPECT_EQ(effects.effects[0].type, ExplosionType::HomingRocket);
    // The block's lower edge is at 4 - 0.25 = 3.75. A rocket covers about 0.16 units per step,
    // hence the tolerance.
    EXPECT_NEAR(effects.effects[0].position.y, 3.75f, 0.2f);
    EXPECT_TRUE(enemy.hits.empty());
    ASSERT_EQ(rockets.size(), 1u);
    EXPECT_FALSE(rockets[0].object);
}

}  // namespace
