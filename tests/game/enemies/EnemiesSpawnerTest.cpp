#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RunSummary.h"
#include "game/core/SessionSettings.h"
#include "game/records/UnitDied.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace {

using Engine::GameObject;
using Engine::Json;
using GameCoreTesting::DamageRecorder;
using GameCoreTesting::EnemiesTest;
using GameCoreTesting::EventCounter;
using GameCoreTesting::kBossLayer;
using GameCoreTesting::kFirstEnemyLayer;
using GameCoreTesting::kLayerColors;
using GameCoreTesting::kPlayerLayer;
using GameCoreTesting::LayerProbe;
using GameTemplate::Events::Gameplay::UnitDied;
using GameTemplate::Gameplay::SessionSettings;
using GameTemplate::Gameplay::UnitBehaviour;
using GameTemplate::Scripts::GameData::UnitType;

// Every enemy is a normal one unless a test asks for another kind.
Json Tuning(Json changes = Json::object()) {
    Json values = {{"_multipleEnemyChance", 0.0},
                   {"_enemiesData", {{"_hp", 10}, {"_damagePerSecond", 1.0}}},
                   {"_bossData", {{"_bossHp", 400}}}};
    // The merge goes into nested objects, so a test that changes one key of _enemiesData keeps the
    // default _hp of 10. Arrays and plain values are replaced whole.
    values.merge_patch(changes);
    return values;
}

// Tells a boss (400 by Tuning) from a normal enemy (10). The enemy must carry a UnitBehaviour,
// which EnemyTemplate adds to each of them.
float HpOf(const GameObject& enemy) { return enemy.GetComponent<UnitBehaviour>()->Hp(); }

// Reports a death with no unit behind it: only the type is set, so a count changes only if the
// spawner listens and accepts that type.
void SendUnitDied(UnitType type) {
    auto died = QModules::EventsManager::MakeEvent<UnitDied>();
    died->UnitType(type);
    QModules::EventsManager::EventBus::singleton().Send(died);
}

// Bursts of exactly 7 enemies: the minimum is 7, and the maximum 3 grows by
// 2 per stored victory; both ends double every 10 s.
Json TwoBursts(int maxCount) {
    return Tuning({{"_increaseIntervalEnemySpawn", 10.0},
                   {"_coefficientMaxIterationEnemySpawn", 2.0},
                   {"_coefficientMinIterationEnemySpawn", 2.0},
                   {"_enemiesData",
                    {{"_iterationMinCount", 7},
                     {"_iterationMaxCount", 3},
                     {"_iterationMaxCountAddPerVictory", 2},
                     {"_spawnRateDelay", 0.1},
                     {"_iterationDelay", 10.0},
                     {"_maxCount", maxCount}}}});
}

TEST_F(EnemiesTest, BurstsGrowOverTimeAndWithEveryVictory) {
    SessionSettings::SetVictory(2);
    LoadRound(TwoBursts(0), true);
    runtime.RunFor(1.0);
    EXPECT_EQ(spawner->Counter(), 7) << "the victories raise the maximum to the minimum";
    runtime.RunFor(11.5);
    EXPECT_EQ(spawner->Counter(), 7 + 14) << "the second burst comes after the growth at 10 s";
    EXPECT_EQ(RecordedOnLayers(), 21);
    EXPECT_EQ(Engine::RunSummary::Get("live_enemies"), 21);
    EXPECT_EQ(Engine::RunSummary::Get("max_live_enemies"), 21);
}

TEST_F(EnemiesTest, TheLiveCapEndsTheBurstsForTheRound) {
    SessionSettings::SetVictory(2);
    LoadRound(TwoBursts(7), true);
    runtime.RunFor(1.0);
    ASSERT_EQ(spawner->Counter(), 7);
    std::vector<UnitBehaviour*> units = Engine::FindObjectsOfType<UnitBehaviour>();
    // 100 damage is more than the 10 hp of a normal enemy, so one dies and the live count falls
    // below the cap of 7.
    units.front()->MakeDamage(100.0f, {});
    // Long enough for another burst to come due, so a spawner that merely paused at the cap would
    // have spawned again.
    runtime.RunFor(20.0);
    EXPECT_EQ(spawner->Counter(), 6) << "no burst after the cap was reached, even once enemies died";
    EXPECT_EQ(Engine::RunSummary::Get("max_live_enemies"), 7);
}

TEST_F(EnemiesTest, SpawnsAreRefusedOnFullBackLayersAndTakeTheLayerTheyDrew) {
    LoadRound(Tuning({{"_maxEnemiesForSecondLayer", 4}, {"_maxEnemiesForThirdLayer", 0}}));
    int attempts = 0;
    // The condition is asked before each attempt, so the post-increment allows exactly 60 attempts
    // and stops on the 61st check.
    const std::vector<GameObject*> spawned = SpawnUntil([&] { return attempts++ == 60; });

    EXPECT_LT(spawned.size(), 60u) << "draws of a full layer spawn nothing";
    EXPECT_EQ(spawner->CounterThirdLayer(), 0);
    EXPECT_LE(spawner->CounterSecondLayer(), 4);
    EXPECT_GT(spawner->CounterFirstLayer(), 0);
    EXPECT_EQ(spawner->Counter(), static_cast<int>(spawned.size()));
    int onSecondLayer = 0;
    for (const GameObject* enemy : spawned) {
        const int index = enemy->layer() - kFirstEnemyLayer;
        // Has to stop the test on a wrong layer, because the index is used for kLayerColors below.
        // As it is 0 or 1, adding it up counts the enemies on the second layer.
        ASSERT_TRUE(index == 0 || index == 1) << enemy->layer();
        onSecondLayer += index;
        EXPECT_EQ(enemy->GetComponent<LayerProbe>()->layerIndex, index);
        EXPECT_EQ(enemy->GetComponent<Engine::Render::SpriteRenderer>()->color(), kLayerColors[index]);
        EXPECT_EQ(enemy->transform().position(), Engine::Vector3::zero());
    }
    EXPECT_EQ(onSecondLayer, spawner->CounterSecondLayer());
}

TEST_F(EnemiesTest, CrowdingDestroysTheConfiguredNumberFromTheBackLayerOnePerInterval) {
    // The limit of 1000 on the third layer is out of reach here, so only the second layer is
    // thinned out.
    LoadRound(Tuning({{"_enemiesLimitToDestroyOnSecondLayer", 6},
                      {"_destroyOnSecondLayer", 2},
                      {"_intervalToDestroy", 1.0},
                      {"_enemiesLimitToDestroyOnThirdLayer", 1000}}));
    // At least three on the second layer are needed: two go in the first 2.5 s and one more in the
    // last second.
    const std::vector<GameObject*> spawned =
        SpawnUntil([&] { return spawner->Counter() >= 6 && spawner->CounterSecondLayer() >= 3; });
    // A weak reference turns empty when its object is destroyed but would still hold one that had
    // gone back to its pool, which tells the two apart.
    std::vector<Engine::WeakRef<GameObject>> secondLayer;
    for (GameObject* enemy : spawned) {
        if (enemy->layer() == kFirstEnemyLayer + 1) secondLayer.emplace_back(enemy);
    }
    const int live = spawner->Counter();
    const int third = spawner->CounterThirdLayer();
    // Starts counting after the spawns. Its zero at the end shows that these enemies leave the
    // spawner's counts without a death event.
    EventCounter<UnitDied> deaths;

    // At one per 1 s interval, 2.5 s has room for two, with half a second to spare on either side.
    runtime.RunFor(2.5);
    EXPECT_EQ(spawner->Counter(), live - 2);
    EXPECT_EQ(spawner->CounterSecondLayer(), static_cast<int>(secondLayer.size()) - 2);
    EXPECT_EQ(spawner->CounterThirdLayer(), third);
    EXPECT_EQ(std::ranges::count_if(secondLayer, [](const auto& enemy) { return !enemy; }), 2)
        << "destroyed outright, not given back to the pool";
    EXPECT_EQ(deaths.count, 0);

    runtime.RunFor(1.0);
    EXPECT_EQ(spawner->Counter(), live - 3) << "still crowded: a new routine starts at once";
}

TEST_F(EnemiesTest, ABossComesAtEachOfItsSecondsButNeverFromASimpleSpawn) {
    LoadRound(Tuning({{"_bossData", {{"_generateBossOnSecond", {1.0, 3.0}}}}}));
    const auto spawn = [&](bool simple) { return spawner->SpawnEnemy({0.0f, 0.0f, 0.0f}, simple); };
    EXPECT_EQ(HpOf(*spawn(false)), 10.0f);
    runtime.RunFor(1.1);
    // The boss has been due since 1.0 s. A simple spawn neither brings it nor uses it up, as the
    // next call still gets it.
    EXPECT_EQ(HpOf(*spawn(true)), 10.0f);
    GameObject* boss = spawn(false);
    EXPECT_EQ(HpOf(*boss), 400.0f);
    EXPECT_EQ(boss->layer(), kBossLayer) << "a boss keeps its template's layer";
    EXPECT_EQ(HpOf(*spawn(false)), 10.0f) << "each time brings one boss";
    runtime.RunFor(2.0);
    EXPECT_EQ(HpOf(*spawn(false)), 400.0f);
    EXPECT_EQ(gameData->BossData().GenerateBossOnSecond().size(), 2u) << "the asset's list is not changed";

    // Recorded on the layer it drew, whatever its depth order holds, and
    // taken off it when it dies.
    ASSERT_EQ(RecordedOnLayers(), 5);
    // 1000 damage is over the boss's 400 hp. Its object layer, 10, is none of the three enemy
    // layers, so the sum can fall from 5 to 4 only through the layer that was recorded at the
    // spawn.
    boss->GetComponent<UnitBehaviour>()->MakeDamage(1000.0f, {});
    EXPECT_EQ(spawner->Counter(), 4);
    EXPECT_EQ(RecordedOnLayers(), 4);
}

struct EnemyKind {
    const char* name;
    Json tuning;
    float hp;
};

void PrintTo(const EnemyKind& kind, std::ostream* out) { *out << kind.name; }

class ContactDamageTest : public EnemiesTest, public ::testing::WithParamInterface<EnemyKind> {};

// The touch of a spawned enemy hurts by _damagePerSecond, not by the damage of
// the gun it was built with, whatever its kind.
TEST_P(ContactDamageTest, ASpawnedEnemyTouchingThePlayerHurtsItByTheDamagePerSecond) {
    Json tuning = Tuning({{"_damageInterval", 1.0},
                          {"_enemiesData", {{"_damagePerSecond", 7.0}, {"_shootingData", {{"_bulletDamage", 3}}}}},
                          {"_explosiveEnemiesData", {{"_hp", 15}}},
                          {"_shootingEnemiesData", {{"_hp", 20}}},
                          {"_multipleEnemyHp", 25.0}});
    tuning.merge_patch(GetParam().tuning);
    LoadRound(tuning);
    // A trigger, so that the enemy's body is not pushed off it.
    auto& player = Add<DamageRecorder>({0.9f, 0.0f, 0.0f}, kPlayerLayer);
    player.gameObject().AddComponent<Engine::CircleCollider2D>(0.5f).isTrigger(true);

    GameObject* enemy = spawner->SpawnEnemy({0.0f, 0.0f, 0.0f}, false);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(HpOf(*enemy), GetParam().hp) << "the kind asked for";
    runtime.RunFor(1.5);
    EXPECT_EQ(player.values, std::vector<float>{7.0f});
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ContactDamageTest,
    ::testing::Values(EnemyKind{"Normal", Json::object(), 10.0f},
                      EnemyKind{"Multiple", {{"_multipleEnemyChance", 1.0}}, 25.0f},
                      EnemyKind{"Explosive", {{"_explosiveEnemiesData", {{"_explosiveEnemyChance", 1.0}}}}, 15.0f},
                      EnemyKind{"Shooting", {{"_shootingEnemiesData", {{"_shootingEnemyChance", 1.0}}}}, 20.0f},
                      EnemyKind{"Boss", {{"_bossData", {{"_generateBossOnSecond", {0.001}}}}}, 400.0f}),
    [](const ::testing::TestParamInfo<EnemyKind>& kind) { return std::string(kind.param.name); });

TEST_F(EnemiesTest, EnemyDeathsLowerTheCountsAndPlayerDeathsAreIgnored) {
    LoadRound(Tuning());
    const std::vector<GameObject*> spawned = SpawnUntil([&] { return spawner->Counter() == 3; });
    GameObject& victim = *spawned[1];
    const int layer = victim.layer() - kFirstEnemyLayer;
    const int before[] = {spawner->CounterFirstLayer(), spawner->CounterSecondLayer(), spawner->CounterThirdLayer()};

    // The damage equals the 10 hp, so this also covers the edge: a unit left with exactly 0 dies.
    victim.GetComponent<UnitBehaviour>()->MakeDamage(10.0f, {});
    EXPECT_EQ(spawner->Counter(), 2);
    const int after[] = {spawner->CounterFirstLayer(), spawner->CounterSecondLayer(), spawner->CounterThirdLayer()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i] - (i == layer ? 1 : 0)) << "layer " << i;
    EXPECT_EQ(Engine::RunSummary::Get("live_enemies"), 2);

    // Differs from an enemy's death only in its type, so the type alone must keep the count at 2.
    SendUnitDied(UnitType::Player);
    EXPECT_EQ(spawner->Counter(), 2);
}

TEST_F(EnemiesTest, AFailedAnalyticsStartStillLetsTheRoundPlay) {
    // Replaces the settings the fixture's constructor wrote, before the round loads and the
    // analytics module tries to start.
    WriteAnalyticsSettings(false);
    LoadRound(TwoBursts(0), true);
    runtime.RunFor(1.0);
    EXPECT_FALSE(QModules::Analytics::AnalyticsModule::isInitialized());
    const int spawned = spawner->Counter();
    EXPECT_GT(spawned, 0) << "the first burst";
    // The count can only fall if the spawner subscribed to deaths although the analytics start had
    // failed.
    SendUnitDied(UnitType::Enemy);
    EXPECT_EQ(spawner->Counter(), spawned - 1) << "listening";
}

}  // namespace
