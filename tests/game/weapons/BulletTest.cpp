#include <ostream>

#include "engine/core/Random.h"
#include "events/EventBus.h"
#include "game/player/PlayerBehaviour.h"
#include "game/records/MachineGunEffectEvent.h"
#include "tests/game/weapons/WeaponsFixture.h"

namespace {

using namespace WeaponsTesting;

struct HitCase {
    const char* what;
    bool bulletsBlocked;
    bool wallInTheWay;
    // Where the fire effect shows: the contact point, at depth 0.
    float contactX;
    bool shieldHit;
};

// Failures name the case.
[[maybe_unused]] void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

class BulletHitTest : public WeaponsTest, public ::testing::WithParamInterface<HitCase> {};

// A bullet that flies 12 units per step (9.6 across the screen) still hits
// the first thing in its way, here a thin shield at x = 20 in front of the
// target at x = 24, and stops there.
TEST_P(BulletHitTest, AFastBulletStopsAtTheFirstThingInItsWay) {
    const HitCase& c = GetParam();
    UseData(Engine::Json{{"_playerBulletsBlocksCollision", c.bulletsBlocked},
                         {"_playerData", {{"_shootingData", {{"_bulletSpeed", 768}}}}}});
    DamageRecorder& shield = MakeEnemy("shield", {20, 0, 0}, kShields);
    DamageRecorder& target = MakeEnemy("target", {24, 0, 0});
    if (c.wallInTheWay) MakeBlock({10, 0}, {0.5f, 4});
    Gun gun = MakeGun({0, 0, -2});
    // Partly into the depth: 0.8 of the speed across the screen.
    gun.fire.Shoot({0.8f, 0.0f, 0.6f});
    Frames(3);

    ASSERT_EQ(effects.effects.size(), 1u) << c.what;
    const Effect& fire = effects.effects[0];
    EXPECT_EQ(fire.type, ExplosionType::ExplosionFire);
    EXPECT_NEAR(fire.position.x, c.contactX, 0.01f) << c.what;
    EXPECT_EQ(fire.position.y, 0.0f);
    EXPECT_EQ(fire.position.z, 0.0f) << "a hit's effect is at depth 0";
    EXPECT_FLOAT_EQ(fire.duration, 0.25f);
    EXPECT_EQ(gun.pool.CountIdle(), 1) << "the finished bullet is back in its pool";
    EXPECT_TRUE(target.hits.empty()) << c.what;
    if (c.shieldHit) {
        ASSERT_EQ(shield.hits.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(shield.hits[0].value, 10.0f);
        EXPECT_FLOAT_EQ(shield.hits[0].direction.x, 0.8f) << "the push is the bullet's (x, y) direction";
        EXPECT_FLOAT_EQ(shield.hits[0].direction.y, 0.0f);
    } else {
        EXPECT_TRUE(shield.hits.empty()) << "an obstacle takes no damage and shields what is behind it";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletHitTest,
                         ::testing::Values(HitCase{"open line", true, false, 19.5f, true},
                                           HitCase{"a wall stops bullets", true, true, 9.75f, false},
                                           HitCase{"bullets pass walls when they are not blocked", false, true,
                                                   19.5f, true}));

TEST_F(WeaponsTest, ABulletEndsAtItsMaximumDistanceAtItsOwnDepth) {
    UseData(Engine::ParseJson(R"({"_playerData": {"_shootingData": {"_bulletMaxDistance": 5}}})", "patch"));
    Gun gun = MakeGun({0, 0, -2});
    gun.fire.Shoot({0, 1, 0});
    // 50 units per second: 5 units take 6.4 steps.
    Frames(6);
    EXPECT_TRUE(effects.effects.empty());
    Frames(10);

    ASSERT_EQ(effects.effects.size(), 1u);
    const Effect& fire = effects.effects[0];
    EXPECT_GE(fire.position.y, 5.0f);
    EXPECT_LT(fire.position.y, 5.0f + 50.0f * static_cast<float>(kStep));
    EXPECT_EQ(fire.position.z, -2.0f);
    EXPECT_EQ(gun.pool.CountIdle(), 1);
}

TEST_F(WeaponsTest, MachineGunUpgradesReachTheNextBullets) {
    GameObject& player = Make("Player", {0, 0, 0});
    auto& pool = player.AddComponent<SceneObjectPool>(SceneObjectPoolDef{BulletTemplate(), 4, 16});
    auto& fire = player.AddComponent<FireBehaviour>(FireBehaviourDef{false, {}, &pool, nullptr});
    fire.Construct(*gameData);
    auto& aiming = player.AddComponent<AimingBehaviour>(AimingBehaviourDef{&fire, {}});
    aiming.Construct(*gameData);
    aiming.SetData(10.0f, LayerMask::Of(kTargets));
    player.AddComponent<PlayerBehaviour>(PlayerBehaviourDef{nullptr, nullptr, PlayerWeapons{&fire, &aiming}});
    DamageRecorder& target = MakeEnemy("target", {0, 3, 0});
    // The first bullet lands before the upgrade (a hit deals the damage the
    // gun has at that moment).
    Frames(4);
    ASSERT_EQ(target.hits.size(), 1u);

    auto upgrade = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::MachineGunEffectEvent>();
    upgrade->bulletSpeedIncrease = 4.0f;
    upgrade->bulletDamageIncrease = 3.0f;
    upgrade->fireCooldownDecrease = 0.5f;
    QModules::EventsManager::EventBus::singleton().Send(upgrade);
    // The running cooldown keeps its length; the shots after it come twice
    // as often.
    Frames(9);

    ASSERT_EQ(launches.size(), 3u);
    EXPECT_FLOAT_EQ(launches[0].data.Speed, 50.0f);
    EXPECT_FLOAT_EQ(launches[1].data.Speed, 54.0f);
    EXPECT_FLOAT_EQ(launches[1].time - launches[0].time, 0.125f);
    EXPECT_FLOAT_EQ(launches[2].time - launches[1].time, 0.0625f);
    ASSERT_GE(target.hits.size(), 2u);
    EXPECT_FLOAT_EQ(target.hits[0].value, 10.0f);
    EXPECT_FLOAT_EQ(target.hits[1].value, 13.0f);
}

TEST_F(WeaponsTest, AnEnemyBulletFliesUnderTheShootersParentAndDiesWithoutItsGun) {
    UseData(Engine::ParseJson(
        R"({"_enemiesData": {"_shootingData": {"_bulletSpeed": 50, "_bulletMaxDistance": 2}}})", "patch"));
    GameObject& enemies = Make("Enemies", {0, 0, 0});
    Gun gun = MakeGun({0, 0, 0}, nullptr, false, GameTemplate::Scripts::GameData::UnitType::Enemy,
                      &enemies.transform());
    gun.fire.Shoot({1, 0, 0});
    ASSERT_EQ(launches.size(), 1u);
    GameObject& bullet = *launches[0].bullet;
    EXPECT_EQ(bullet.transform().parent(), &enemies.transform()) << "it does not follow the shooter";
    Frames(10);
    EXPECT_EQ(gun.pool.CountIdle(), 1);
    EXPECT_EQ(bullet.transform().parent(), &gun.pool.transform()) << "idle, it is back under its pool";

    gun.fire.Shoot({1, 0, 0});
    const Engine::WeakRef<GameObject> inFlight(launches.back().bullet);
    Engine::Destroy(gun.object);
    Engine::Destroy(gun.pool.gameObject());
    Frames(10);
    EXPECT_FALSE(inFlight) << "a bullet whose gun is gone is destroyed when it finishes";
    EXPECT_EQ(effects.effects.size(), 2u);
}

// A boss's pool holds plain bodies: each appears beside the boss at a random
// angle, one world scale away, and is pushed away from it; like every enemy
// shot it leaves the shooter for the shooter's parent.
TEST_F(WeaponsTest, ABossShotIsPushedAwayFromTheBoss) {
    Engine::Random::InitState(7);
    auto shot = std::make_shared<const Engine::Prefab>("BossShot", [](GameObject& root) {
        root.AddComponent<Engine::CircleCollider2D>(0.25f);
        root.AddComponent<Engine::Rigidbody2D>().gravityScale(0.0f);
    });
    GameObject& enemies = Make("Enemies", {0, 0, 0});
    Gun boss = MakeGun({1, 2, 0}, shot, true, GameTemplate::Scripts::GameData::UnitType::Enemy, &enemies.transform());
    boss.object.transform().localScale({2, 2, 1});
    boss.fire.Shoot({0, -1, 0});
    ASSERT_EQ(enemies.transform().childCount(), 2);
    GameObject& fired = enemies.transform().GetChild(1).gameObject();
    const Vector2 offset = fired.transform().position().xy() - Vector2{1, 2};
    EXPECT_NEAR(offset.magnitude(), 2.0f, 1e-4f);
    Frames(1);

    auto* body = fired.GetComponent<Engine::Rigidbody2D>();
    // A force of 64 on a mass of 1 for one step.
    const Vector2 expected = offset.normalized() * (64.0f * static_cast<float>(kStep));
    EXPECT_NEAR(body->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(body->velocity().y, expected.y, 1e-3f);
    EXPECT_FALSE(boss.fire.CanShoot());
}

}  // namespace
