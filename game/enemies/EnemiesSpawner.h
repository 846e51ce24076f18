#pragma once
// EnemiesSpawner: fills the arena with enemies.
//
// At Start it first starts the analytics module if it is not running yet and
// waits for its start to finish, successful or not (a failed start has been
// logged, and the round plays without analytics). The start's end is an
// awaited outcome of the frame seam (kAnalyticsReadyOutcome), so a replay
// begins spawning at the frame the recorded run did.
// Then it hears UnitDied on the shared bus (until it is destroyed) and spawns
// bursts: every burst puts a random number of enemies, between the growing
// minimum and maximum, at one random point of the spawn line (between the
// inner edges of the two borders, at the spawner's height), one every
// SpawnRateDelay, and the next burst follows IterationDelay later unless
// EnemiesData.MaxCount live enemies were reached (0: no cap). Every
// IncreaseIntervalEnemySpawn of game time both ends of the burst range grow
// by their factors; every stored victory adds IterationMaxCountAddPerVictory
// to the maximum.
//
// SpawnEnemy draws a depth layer (refusing layers 1 and 2 when the arena
// holds their caps), then the kind: a boss when a time of
// BossData.GenerateBossOnSecond is due, else explosive, shooting or multiple
// by their chances, else normal. It takes the enemy from that kind's pool,
// places it, gives it its hit points, its pool and its contact damage, and
// puts normal and multiple enemies on the drawn layer (physics layer, tint
// and IDepthLayered parts). Every enemy is recorded in the drawn layer's
// list. When the live count reaches a back layer's crowding limit, a
// culling routine destroys that layer's enemies outright, one every
// IntervalToDestroy, until it has destroyed its count; it starts again at
// once while the arena is still crowded.
//
// HoldLiveCount replaces the bursts for measuring a full arena: from then on
// every frame tops the live count up to the given number, at most
// kHoldSpawnsPerFrame enemies a frame, each at its own random point of the
// spawn line, with `hpFactor` times its kind's hit points; the layer caps
// and the culling no longer apply.
//
// The live count is reported in the run summary ("live_enemies", and the
// highest of the run as "max_live_enemies").
//
// GameData and the five pools ("EnemyPool", "ExplosiveEnemyPool",
// "ShootingEnemyPool", "ShootingEnemyBossPool", "MultipleEnemyPool") come by
// injection; a missing pool spawns nothing of its kind. The borders are
// borrowed scene references; without both there are no bursts. Main thread
// only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/routines/Routine.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"
#include "game/records/UnitDied.h"

namespace GameTemplate::Gameplay {

inline constexpr int kEnemyLayerCount = 3;

struct EnemiesSpawnerDef {
    // Tint of normal and multiple enemies per depth layer.
    std::array<Engine::Color, kEnemyLayerCount> enemyColors{Engine::Color::white(), Engine::Color::white(),
                                                           Engine::Color::white()};
    // Physics layer name per depth layer; a name no layer carries leaves the
    // enemy's physics layer as it is.
    std::array<std::string, kEnemyLayerCount> enemyLayers{"EnemyLayer1", "EnemyLayer2", "EnemyLayer3"};
    // The walls at the ends of the spawn line; their world scale x is their
    // width, and enemies appear between their inner edges.
    Engine::Transform* leftBorder = nullptr;
    Engine::Transform* rightBorder = nullptr;
};

class EnemiesSpawner final : public Engine::Component {
public:
    explicit EnemiesSpawner(EnemiesSpawnerDef def = {});

    // The pools are borrowed and may be missing.
    void Construct(const Scripts::GameData::GameData& gameData, SceneObjectPool* enemyPool,
                   SceneObjectPool* explosiveEnemyPool, SceneObjectPool* shootingEnemyPool,
                   SceneObjectPool* shootingEnemyBossPool, SceneObjectPool* multipleEnemyPool);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Spawns one enemy at (position x, position y, 0); a simple spawn is
    // always a normal enemy (it still draws its layer and its rolls). The
    // enemy, or nullptr when its layer is full or its pool gave nothing.
    // Before Construct it spawns nothing.
    Engine::GameObject* SpawnEnemy(Engine::Vector3 position, bool isSimpleEnemy);
    // Chain damage of an explosive enemy's blast, run by this spawner: for
    // each collider in order, after ExplosionInterval, ExplosionDamage to its
    // object's IDamageable if the collider still exists. Needs the spawner
    // active.
    void ExplodeEnemies(std::vector<Engine::WeakRef<Engine::Collider2D>> colliders);

    // Enough for a crowd of hundreds within a second without piling the
    // new enemies into one another.
    static constexpr int kHoldSpawnsPerFrame = 10;
    // The frame seam's id of the wait for the analytics start.
    static constexpr std::uint8_t kAnalyticsReadyOutcome = 1;
    // 0 goes back to nothing held, not to the bursts.
    void HoldLiveCount(int liveCount, float hpFactor) {
        _holdCount = liveCount;
        _holdHpFactor = hpFactor;
    }

    // Live enemies spawned by this spawner, and the enemies recorded on each
    // depth layer.
    [[nodiscard]] int Counter() const { return _counter; }
    [[nodiscard]] int CounterFirstLayer() const { return CountOn(0); }
    [[nodiscard]] int CounterSecondLayer() const { return CountOn(1); }
    [[nodiscard]] int CounterThirdLayer() const { return CountOn(2); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using EnemyList = std::vector<Engine::WeakRef<Engine::GameObject>>;

    [[nodiscard]] Engine::Routine StartUp();
    [[nodiscard]] Engine::Routine Iterate();
    [[nodiscard]] Engine::Routine DestroyOnLayer(int layerIndex, int count);
    [[nodiscard]] Engine::Routine DamageInChain(std::vector<Engine::WeakRef<Engine::Collider2D>> colliders);

    void OnUnitDied(Events::Gameplay::UnitDied& unitDied);
    // Starts the culling routine of back layer 1 or 2 when the arena is
    // crowded and none runs for it.
    void CheckCrowding(int layerIndex);
    void ApplyLayer(Engine::GameObject& enemy, int layerIndex);
    void ChangeCounter(int delta);
    void TopUp();
    // The x of the spawn line's ends (left, right); nothing without both borders.
    [[nodiscard]] std::optional<Engine::Vector2> SpawnLineX() const;
    [[nodiscard]] bool Holding() const { return _holdCount > 0; }
    [[nodiscard]] int CountOn(int layerIndex) const {
        return static_cast<int>(_enemiesOnLayer[static_cast<size_t>(layerIndex)].size());
    }

    std::array<Engine::Color, kEnemyLayerCount> _enemyColors;
    std::array<std::string, kEnemyLayerCount> _enemyLayers;
    Engine::WeakRef<Engine::GameObject> _leftBorder;
    Engine::WeakRef<Engine::GameObject> _rightBorder;
    Engine::WeakRef<SceneObjectPool> _enemyPool;
    Engine::WeakRef<SceneObjectPool> _explosiveEnemyPool;
    Engine::WeakRef<SceneObjectPool> _shootingEnemyPool;
    Engine::WeakRef<SceneObjectPool> _shootingEnemyBossPool;
    Engine::WeakRef<SceneObjectPool> _multipleEnemyPool;
    int _counter = 0;
    int _maxCount = 0;
    int _holdCount = 0;
    float _holdHpFactor = 1.0f;
    // Set once the spawner hears deaths, so that its live count is right.
    bool _counting = false;
    float _lastIncreaseTime = 0.0f;
    float _iterationMaxCount = 0.0f;
    float _iterationMinCount = 0.0f;
    const Scripts::GameData::GameData* _gameData = nullptr;
    // The enemies recorded per depth layer (front first).
    std::array<EnemyList, kEnemyLayerCount> _enemiesOnLayer;
    // Boss times not used yet; the asset's list never changes.
    std::vector<float> _generateBossOnSecond;
    // The culling routine of each back layer (index 1 and 2).
    std::array<Engine::RoutineHandle, kEnemyLayerCount> _cullingRoutines{};
};

}  // namespace GameTemplate::Gameplay
