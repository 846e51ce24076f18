/*
 * Checks touch damage, chained blasts, splitting, triggers, layer collision rules and the electric
 * glow, for the most part on objects the tests build themselves. Add puts a component on a new
 * object of the active scene, the test gives it colliders or bodies where it needs them, and
 * simulated time then lets contacts and waits take effect. DamageRecorder plays the victim and
 * keeps the size and game time of each hit, so that intervals can be measured. Only the splitting
 * test takes its enemy from the spawner.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/CollisionManager.h"
#include "game/enemies/PhysicsTriggersBehaviour.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace {

using Engine::GameObject;
using Engine::Json;
using Engine::Vector3;
using GameCoreTesting::DamageRecorder;
using GameCoreTesting::EnemiesTest;
using GameCoreTesting::kFirstEnemyLayer;
using GameCoreTesting::kPlayerLayer;
using GameTemplate::Gameplay::CollisionManager;
using GameTemplate::Gameplay::CollisionManagerDef;
using GameTemplate::Gameplay::EnemyBehaviour;
using GameTemplate::Gameplay::EnemyBehaviourDef;
using GameTemplate::Gameplay::ExplosiveEnemyBehaviour;
using GameTemplate::Gameplay::ExplosiveEnemyBehaviourDef;
using GameTemplate::Gameplay::PhysicsTriggersBehaviour;
using GameTemplate::Gameplay::PhysicsTriggersBehaviourDef;
using GameTemplate::Gameplay::UnitBehaviour;

// Slack for the timing checks: a wait can only end on a frame, so it may run over by up to one.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(EnemiesTest, AnEnemyTouchingThePlayerHurtsItOncePerIntervalAndAgainAtTheNextCheckAfterATouch) {
    LoadRound(Json{{"_damageInterval", 1.0}});
    auto& enemy = Add<EnemyBehaviour>(Vector3::zero(), kFirstEnemyLayer,
                                      EnemyBehaviourDef{Engine::LayerMask::Of(kPlayerLayer)});
    enemy.gameObject().AddComponent<Engine::CircleCollider2D>(0.5f);
    enemy.SetDamagePower(10.0f);
    // Both circles have a radius of 0.5, so centres 0.9 apart overlap by 0.1.
    auto& player = Add<DamageRecorder>({0.9f, 0.0f, 0.0f}, kPlayerLayer);
    player.gameObject().AddComponent<Engine::CircleCollider2D>(0.5f);

    // Stops half an interval after the third hit is due, so the count does not hang on the exact
    // frame of a hit.
    runtime.RunFor(3.5);
    EXPECT_EQ(player.values, (std::vector<float>{10.0f, 10.0f, 10.0f})) << "not once per physics step";

    player.transform().position({10.0f, 0.0f, 0.0f});
    runtime.RunFor(1.0);
    EXPECT_EQ(player.values.size(), 3u);
    player.transform().position({0.9f, 0.0f, 0.0f});
    // The touch begins at about 4.5 s, half way between two checks, so the hit should follow in
    // about half a second. A wait that restarted with the touch would take the full 1 s.
    const float touchedAgain = Engine::Time::time();
    runtime.RunFor(1.0);
    ASSERT_EQ(player.values.size(), 4u);
    EXPECT_LT(player.times.back() - touchedAgain, 1.0f) << "at the next check";
}

TEST_F(EnemiesTest, ABlastPushesAwayAndDamagesItsNeighboursOnePerIntervalNearestFirst) {
    LoadRound(Json{{"_explosiveEnemiesData",
                    {{"_destoryRadius", 3.0},
                     {"_explosionRadius", 3.0},
                     {"_explosionForce", 100.0},
                     {"_explosionInterval", 0.5},
                     {"_explosionDamage", 7.0}}}});
    const Engine::LayerMask enemies = Engine::LayerMask::Of(kFirstEnemyLayer);
    auto& explosive =
        Add<ExplosiveEnemyBehaviour>(Vector3::zero(), kFirstEnemyLayer, ExplosiveEnemyBehaviourDef{enemies});
    explosive.gameObject().AddComponent<Engine::CircleCollider2D>(0.5f);
    // Sits on the same layer as the neighbours, so the layer mask alone would not keep the blast
    // from striking its own object.
    auto& self = explosive.gameObject().AddComponent<DamageRecorder>();

    // Created out of order: nearest is `a` (1 unit from the blast's edge), then `b`, then `c`.
    const auto neighbour = [&](Vector3 position) -> DamageRecorder& {
        auto& recorder = Add<DamageRecorder>(position, kFirstEnemyLayer);
        recorder.gameObject().AddComponent<Engine::CircleCollider2D>(0.5f);
        return recorder;
    };
    // The centres lie 2.5, 1.5 and 2.0 from the blast. The near edge of `outside` is 4.5 away,
    // beyond the radius of 3.
    DamageRecorder& c = neighbour({-2.5f, 0.0f, 0.0f});
    DamageRecorder& a = neighbour({1.5f, 0.0f, 0.0f});
    DamageRecorder& b = neighbour({0.0f, 2.0f, 0.0f});
    DamageRecorder& outside = neighbour({5.0f, 0.0f, 0.0f});
    // Only `a` gets a body, whose velocity shows the push. Without gravity its y speed stays 0, so
    // any sideways error in the push would show there.
    auto& pushed = a.gameObject().AddComponent<Engine::Rigidbody2D>();
    pushed.gravityScale(0.0f);
    runtime.Frame();

    const float blast = Engine::Time::time();
    explosive.Explode();
    // Far less than the 0.5 s interval: the push comes at once, while the damage waits.
    runtime.RunFor(0.05);
    EXPECT_GT(pushed.velocity().x, 0.0f) << "away from the blast";
    EXPECT_NEAR(pushed.velocity().y, 0.0f, 1e-4f);

    runtime.RunFor(2.0);
    // Starting from the blast holds the first link to the interval as well, so the hits are due
    // about 0.5, 1.0 and 1.5 s after it.
    float previous = blast;
    int link = 1;
    for (const DamageRecorder* hit : {&a, &b, &c}) {
        ASSERT_EQ(hit->values, std::vector<float>{7.0f}) << "link " << link;
        // Each link waits the interval from the frame the previous one struck in.
        EXPECT_GE(hit->times[0] - previous, 0.5f - 1e-4f) << "link " << link;
        // The upper bound allows one frame for the wait to end on, and the 1e-4 covers float
        // rounding of the times.
        EXPECT_LT(hit->times[0] - previous, 0.5f + kFrame + 1e-4f) << "link " << link;
        previous = hit->times[0];
        ++link;
    }
    EXPECT_TRUE(outside.values.empty());
    EXPECT_TRUE(self.values.empty()) << "the enemy's own collider is left out";
}

TEST_F(EnemiesTest, AMultipleEnemySplitsIntoItsNumberOfSmallEnemiesFlungApart) {
    LoadRound(Json{{"_multipleEnemyChance", 1.0},
                   {"_multipleEnemyHp", 5.0},
                   {"_numberOfSmallEnemies", 4},
                   {"_multipleEnemyExplosionForce", 25.0},
                   {"_enemiesData", {{"_hp", 10}}}});
    // SpawnEnemy may return null for a refused attempt, so the loop below repeats until one comes.
    // It stops at the first, which leaves exactly one live enemy.
    GameObject* multiple = nullptr;
    while (multiple == nullptr) multiple = spawner->SpawnEnemy({1.0f, 2.0f, 0.0f}, false);
    ASSERT_EQ(multiple->name(), "MultipleEnemy");

    // The damage equals its 5 hp, so it dies. The count loses this one and gains the four small
    // ones: 1 - 1 + 4 = 4.
    multiple->GetComponent<UnitBehaviour>()->MakeDamage(5.0f, {});
    EXPECT_FALSE(multiple->activeSelf()) << "back in its pool";
    EXPECT_EQ(spawner->Counter(), 4);
    int small = 0;
    // The search has to skip inactive objects for this count to hold, as the parent in its pool
    // has a UnitBehaviour too.
    for (const UnitBehaviour* unit : Engine::FindObjectsOfType<UnitBehaviour>()) {
        ++small;
        EXPECT_EQ(unit->gameObject().name(), "Enemy");
        EXPECT_EQ(unit->Hp(), 10.0f);
        // No frame has run since the split, so each small enemy still has its full launch speed
        // and stands where the parent died.
        EXPECT_NEAR(unit->GetComponent<Engine::Rigidbody2D>()->velocity().magnitude(), 25.0f, 1e-3f);
        EXPECT_EQ(unit->transform().position(), (Vector3{1.0f, 2.0f, 0.0f}));
    }
    EXPECT_EQ(small, 4);
}

TEST_F(EnemiesTest, ATriggerDestroysItsObjectOnlyForCollidersOnItsLayers) {
    LoadRound(Json::object());
    const auto trigger = [&](float x) {
        // The def pairs the layers that may set the trigger off with the actions to run then; here
        // the one action destroys the trigger's own object.
        auto& behaviour = Add<PhysicsTriggersBehaviour>(
            {x, 0.0f, 0.0f}, 0,
            PhysicsTriggersBehaviourDef{Engine::LayerMask::Of(kPlayerLayer),
                                        {[](PhysicsTriggersBehaviour& self) { self.DestroyThis(); }}});
        behaviour.gameObject().AddComponent<Engine::CircleCollider2D>(0.5f).isTrigger(true);
        return Engine::WeakRef<GameObject>(behaviour.gameObject());
    };
    const auto body = [&](float x, int layer) {
        // Centres 0.2 apart put the two circles of radius 0.5 well inside each other, and without
        // gravity the body does not fall out.
        auto& collider = Add<Engine::CircleCollider2D>({x, 0.2f, 0.0f}, layer, 0.5f);
        collider.gameObject().AddComponent<Engine::Rigidbody2D>().gravityScale(0.0f);
    };
    // The triggers are 10 units apart, so each meets only the body placed at its own x.
    const Engine::WeakRef<GameObject> touchedByPlayer = trigger(0.0f);
    const Engine::WeakRef<GameObject> touchedByEnemy = trigger(10.0f);
    body(0.0f, kPlayerLayer);
    body(10.0f, kFirstEnemyLayer);
    runtime.RunFor(0.1);
    EXPECT_FALSE(touchedByPlayer);
    EXPECT_TRUE(touchedByEnemy);
}

TEST_F(EnemiesTest, CollisionRulesFollowTheFlagsAndAnOutOfRangeLayerIsAnError) {
    constexpr int kPlayer = 6;
    constexpr int kBullets = 7;
    constexpr int kBlocks = 11;
    const struct {
        bool playerBlocks;
        bool bulletsBlocks;
    } cases[] = {{false, false}, {true, true}, {false, true}, {true, false}};
    // The ignore flags are kept by Physics2D from one case to the next. The order of the cases
    // turns each rule both on and off, so a manager that could only set a flag and never clear it
    // would fail.
    for (const auto& rule : cases) {
        const auto data = MakeGameData(
            {{"_playerBlocksCollision", rule.playerBlocks}, {"_playerBulletsBlocksCollision", rule.bulletsBlocks}});
        // No round is loaded in this test, so nothing injects the manager, and Construct hands it
        // the data of the case before the frame runs.
        Add<CollisionManager>(Vector3::zero(), 0, CollisionManagerDef{kPlayer, kBullets, kBlocks}).Construct(*data);
        runtime.Frame();
        // The setting says that the layers collide and Physics2D stores that they are ignored,
        // hence the negation.
        EXPECT_EQ(Engine::Physics2D::GetIgnoreLayerCollision(kPlayer, kBlocks), !rule.playerBlocks);
        EXPECT_EQ(Engine::Physics2D::GetIgnoreLayerCollision(kBullets, kBlocks), !rule.bulletsBlocks);
        EXPECT_FALSE(Engine::Physics2D::GetIgnoreLayerCollision(kPlayer, kBullets));
    }

    Engine::ScopedLogCapture log;
    // The last case, {true, false}, left the player and the blocks colliding. This data has the
    // player flag off, yet the manager with layer 32, one past the highest, must leave that pair
    // as it was.
    const auto data = MakeGameData({{"_playerBlocksCollision", false}, {"_playerBulletsBlocksCollision", true}});
    Add<CollisionManager>(Vector3::zero(), 0, CollisionManagerDef{kPlayer, kBullets, 32}).Construct(*data);
    runtime.Frame();
    EXPECT_TRUE(log.Contains(
        Engine::LogLevel::Error,
        "One of the specified layers is out of range. Layer numbers must be in the range 0 to 31."));
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreLayerCollision(kPlayer, kBlocks)) << "the rules stay untouched";
}


TEST_F(EnemiesTest, TheElectricGlowShowsAtOnceAndTheLightningEffectEndsIt) {
    LoadRound(Json{{"_electricGlowDuration", 0.25}});
    GameObject& glow = runtime.scenes().activeScene().CreateGameObject("Glow");
    // Hidden to begin with, so only the enemy can be what shows it.
    glow.SetActive(false);
    auto& enemy = Add<EnemyBehaviour>(Vector3::zero(), kFirstEnemyLayer, EnemyBehaviourDef{{}, nullptr, &glow});

    enemy.EnableElectricGlow();
    EXPECT_TRUE(glow.activeSelf());
    // Twice the glow's 0.25 s, so the effect has surely run out.
    runtime.RunFor(0.5);
    EXPECT_FALSE(glow.activeSelf()) << "the effect's end turns it off";

    // Injects the enemy again with null for the effects service. Nothing is then there to time the
    // glow, so only its showing is checked.
    enemy.Construct(*gameData, nullptr);
    enemy.EnableElectricGlow();
    EXPECT_TRUE(glow.activeSelf()) << "without an effects service the glow still shows";
}

}  // namespace
