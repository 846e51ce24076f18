#include "game/enemies/EnemiesSpawner.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analytics/AnalyticsModule.h"
#include "engine/core/Random.h"
#include "engine/core/RunSummary.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/tasks/AwaitedOutcome.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "events/EventBus.h"
#include "game/core/SessionSettings.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/IDepthLayered.h"
#include "game/core/units/IDamageable.h"
#include "game/core/units/UnitBehaviour.h"

namespace GameTemplate::Gameplay {
namespace {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;
using Scripts::GameData::GameData;

constexpr std::string_view kLiveEnemies = "live_enemies";
constexpr std::string_view kMaxLiveEnemies = "max_live_enemies";

// The back layers, which the crowding rules thin out.
// Bursts grow geometrically through a long round; past this they are one
// endless stream anyway, and the count must stay an int.
constexpr float kLargestBurst = 1'000'000.0f;

// The back layers, which the crowding rules thin out.
constexpr int kSecondLayer = 1;
constexpr int kThirdLayer = 2;

enum class EnemyKind : int { Normal = 0, Multiple = 1, Explosive = 2, Shooting = 3, Boss = 4 };

// The first boss time already reached, or the end: a time of 0 or less is
// reached at once but never due, so it hides every later time.
std::vector<float>::iterator DueBossTime(std::vector<float>& bossTimes, float sinceSceneLoad) {
    // List order decides, not the earliest time: with {30, 60} at 70 seconds this finds 30, and
    // once the caller has erased that, the next spawn finds 60.
    const auto reached = std::find_if(bossTimes.begin(), bossTimes.end(), [&](float t) { return t <= sinceSceneLoad; });
    return reached != bossTimes.end() && *reached > 0.0f ? reached : bossTimes.end();
}

// The three independent rolls, drawn in this order; when an enemy would be
// both shooting and explosive, a fourth roll keeps one of the two.
EnemyKind RollKind(const GameData& gameData, bool isSimpleEnemy) {
    const float shootingRoll = Engine::Random::value();
    const float explosiveRoll = Engine::Random::value();
    const float multipleRoll = Engine::Random::value();
    bool shooting = !isSimpleEnemy && shootingRoll <= gameData.ShootingEnemiesData().ShootingEnemyChance();
    bool explosive = !isSimpleEnemy && explosiveRoll <= gameData.ExplosiveEnemiesData().ExplosiveEnemyChance();
    const bool multiple = !isSimpleEnemy && multipleRoll <= gameData.MultipleEnemyChance();
    if (shooting && explosive) {
        // Leaves exactly one of the two set, so the order of the tests below does not favour
        // either.
        if (Engine::Random::value() <= 0.5f) {
            shooting = false;
        } else {
            explosive = false;
        }
    }
    if (explosive) return EnemyKind::Explosive;
    if (shooting) return EnemyKind::Shooting;
    // Tested last, so an enemy that rolled both shooting and multiple becomes a shooting one and
    // its multiple roll is lost.
    if (multiple) return EnemyKind::Multiple;
    return EnemyKind::Normal;
}

}  // namespace

// Keeps weak references to the borders' game objects, because SpawnLineX looks them up again on
// each use and has to notice when one is gone.
EnemiesSpawner::EnemiesSpawner(EnemiesSpawnerDef def)
    : _enemyColors(def.enemyColors),
      _enemyLayers(std::move(def.enemyLayers)),
      _leftBorder(def.leftBorder != nullptr ? &def.leftBorder->gameObject() : nullptr),
      _rightBorder(def.rightBorder != nullptr ? &def.rightBorder->gameObject() : nullptr) {}

void EnemiesSpawner::Construct(const GameData& gameData, SceneObjectPool* enemyPool,
                               SceneObjectPool* explosiveEnemyPool, SceneObjectPool* shootingEnemyPool,
                               SceneObjectPool* shootingEnemyBossPool, SceneObjectPool* multipleEnemyPool) {
    _gameData = &gameData;
    _enemyPool = enemyPool;
    _explosiveEnemyPool = explosiveEnemyPool;
    _shootingEnemyPool = shootingEnemyPool;
    _shootingEnemyBossPool = shootingEnemyBossPool;
    _multipleEnemyPool = multipleEnemyPool;
    // A copy of its own, since SpawnEnemy erases the times it uses. Another Construct call would
    // bring the used times back.
    _generateBossOnSecond = gameData.BossData().GenerateBossOnSecond();
}

void EnemiesSpawner::InjectDependencies(Engine::Di::DiContainer& container) {
    // The five pools share one type and are told apart by name alone. Their order must follow
    // Construct's parameters, as a swapped pair would still compile.
    Construct(container.Resolve<GameData>(), container.TryResolve<SceneObjectPool>("EnemyPool"),
              container.TryResolve<SceneObjectPool>("ExplosiveEnemyPool"),
              container.TryResolve<SceneObjectPool>("ShootingEnemyPool"),
              container.TryResolve<SceneObjectPool>("ShootingEnemyBossPool"),
              container.TryResolve<SceneObjectPool>("MultipleEnemyPool"));
}

void EnemiesSpawner::Start() {
    // The run summary shows the counts from the first frame on.
    ChangeCounter(0);
    Engine::StartRoutine(*this, StartUp());
}

Engine::Routine EnemiesSpawner::StartUp() {
    {
        using QModules::Analytics::AnalyticsModule;
        // Initialize completes whether the start succeeds or not; a failed
        // one has logged why, and the round plays without analytics.
        Engine::AwaitedOutcome analyticsReady(
            kAnalyticsReadyOutcome,
            AnalyticsModule::isInitialized() ? Engine::FromResult(true) : AnalyticsModule::Initialize());
        co_await analyticsReady;
    }
    if (_gameData == nullptr) co_return;
    EventBus::singleton().AddListener(Bind<&EnemiesSpawner::OnUnitDied>(this));
    _counting = true;

    const Scripts::GameData::EnemiesData enemies = _gameData->EnemiesData();
    _maxCount = enemies.MaxCount();
    // In 64 bits: the victories times the designer's step may not fit an int.
    _iterationMaxCount = std::min(
        static_cast<float>(static_cast<std::int64_t>(enemies.IterationMaxCount()) +
                           std::int64_t{SessionSettings::GetVictory()} * enemies.IterationMaxCountAddPerVictory()),
        kLargestBurst);
    _iterationMinCount = static_cast<float>(enemies.IterationMinCount());
    if (_leftBorder && _rightBorder) co_await Iterate();
}

// The bus holds a binding to this object, so it has to go before the object does.
void EnemiesSpawner::OnDestroy() { EventBus::singleton().RemoveListener(Bind<&EnemiesSpawner::OnUnitDied>(this)); }

// Leaving this loop ends the bursts for good, because only StartUp runs it, once. That happens
// when a count is held, a border is gone or the cap is reached.
Engine::Routine EnemiesSpawner::Iterate() {
    const Scripts::GameData::EnemiesData enemies = _gameData->EnemiesData();
    while (!Holding()) {
        const std::optional<Engine::Vector2> line = SpawnLineX();
        if (!line) co_return;
        const Engine::Vector3 point{Engine::Random::Range(line->x, line->y), transform().position().y, 0.0f};

        // The cast drops the fraction, so the added 1 is what makes the maximum reachable: a range
        // of 2 to 4 draws between 2.0 and 5.0, and 4.7 becomes a burst of 4.
        const int burst = static_cast<int>(Engine::Random::Range(_iterationMinCount, _iterationMaxCount + 1.0f));
        // Holding is tested again for every enemy, since HoldLiveCount may be called during one of
        // the waits.
        for (int i = 0; i < burst && !Holding(); ++i) {
            // A refused spawn still takes its turn.
            SpawnEnemy(point, false);
            co_await Engine::WaitForSeconds{enemies.SpawnRateDelay()};
        }
        // The cap is looked at only between bursts: with a cap of 20, a burst of 5 that begins at
        // 18 live enemies can end at 23.
        if (_maxCount != 0 && _counter >= _maxCount) co_return;
        co_await Engine::WaitForSeconds{enemies.IterationDelay()};
    }
}

void EnemiesSpawner::Update() {
    if (_gameData == nullptr) return;
    if (Holding()) {
        TopUp();
        return;
    }
    // Game time since the application started, while _lastIncreaseTime
    // starts at 0 every round: a later round grows in its first frame.
    const float now = Engine::Time::time();
    if (now - _lastIncreaseTime < _gameData->IncreaseIntervalEnemySpawn()) return;
    _iterationMaxCount = std::min(_iterationMaxCount * _gameData->CoefficientMaxIterationEnemySpawn(), kLargestBurst);
    _iterationMinCount = std::min(_iterationMinCount * _gameData->CoefficientMinIterationEnemySpawn(), kLargestBurst);
    _lastIncreaseTime = now;
}

std::optional<Engine::Vector2> EnemiesSpawner::SpawnLineX() const {
    const Engine::GameObject* left = _leftBorder.get();
    const Engine::GameObject* right = _rightBorder.get();
    if (left == nullptr || right == nullptr) return std::nullopt;
    // The positions are the walls' centres, so half a width leads to the inner edge: walls at -10
    // and 10 with a scale of 2 give a line from -9 to 9.
    return Engine::Vector2{left->transform().position().x + left->transform().lossyScale().x * 0.5f,
                           right->transform().position().x - right->transform().lossyScale().x * 0.5f};
}

void EnemiesSpawner::TopUp() {
    const std::optional<Engine::Vector2> line = SpawnLineX();
    if (!_counting || !line) return;
    const float y = transform().position().y;
    // The loop counts attempts as well as enemies, so a pool that gives nothing cannot keep it
    // running. Going from 95 to a held 100 takes 5 spawns in one frame; from 0 it takes at least
    // 10 frames.
    for (int i = 0; i < kHoldSpawnsPerFrame && _counter < _holdCount; ++i) {
        SpawnEnemy({Engine::Random::Range(line->x, line->y), y, 0.0f}, false);
    }
}

Engine::GameObject* EnemiesSpawner::SpawnEnemy(Engine::Vector3 position, bool isSimpleEnemy) {
    if (_gameData == nullptr) return nullptr;
    // The upper bound is exclusive for integers, so this gives 0, 1 or 2, each a valid index into
    // the per-layer arrays.
    const int layerIndex = Engine::Random::Range(0, kEnemyLayerCount);
    // Both caps are compared with the count of the whole arena, not of the layer: with a cap of 30
    // for layer 1, any 30 live enemies close that layer, while layer 0 stays open.
    if (!Holding() && ((layerIndex == kSecondLayer && _counter >= _gameData->MaxEnemiesForSecondLayer()) ||
                       (layerIndex == kThirdLayer && _counter >= _gameData->MaxEnemiesForThirdLayer()))) {
        return nullptr;
    }

    // Boss times count from the scene's load, unlike the growth in Update, which uses the
    // application's time.
    const auto bossTime = DueBossTime(_generateBossOnSecond, Engine::Time::clock().timeSinceLevelLoad());
    const bool bossDue = !isSimpleEnemy && bossTime != _generateBossOnSecond.end();
    // The rolls are drawn for every spawn, a boss or a simple one too.
    const EnemyKind rolled = RollKind(*_gameData, isSimpleEnemy);
    const EnemyKind kind = bossDue ? EnemyKind::Boss : rolled;
    // Without this the same time would turn every later spawn into a boss. The iterator is still
    // valid, as nothing has changed the list since it was found.
    if (bossDue) _generateBossOnSecond.erase(bossTime);

    SceneObjectPool* pool = nullptr;
    float hp = 0.0f;
    // There is no default case: a kind added to the enum but not here keeps the null pool and
    // spawns nothing.
    switch (kind) {
        case EnemyKind::Boss:
            pool = _shootingEnemyBossPool.get();
            hp = static_cast<float>(_gameData->BossData().BossHp());
            break;
        case EnemyKind::Explosive:
            pool = _explosiveEnemyPool.get();
            hp = static_cast<float>(_gameData->ExplosiveEnemiesData().Hp());
            break;
        case EnemyKind::Shooting:
            pool = _shootingEnemyPool.get();
            hp = static_cast<float>(_gameData->ShootingEnemiesData().Hp());
            break;
        case EnemyKind::Multiple:
            pool = _multipleEnemyPool.get();
            hp = _gameData->MultipleEnemyHp();
            break;
        case EnemyKind::Normal:
            pool = _enemyPool.get();
            hp = static_cast<float>(_gameData->EnemiesData().Hp());
            break;
    }
    Engine::GameObject* enemy = pool != nullptr ? pool->GetItem() : nullptr;
    // The enemy is counted and listed only after this point, so a failed take has neither to undo.
    if (enemy == nullptr) return nullptr;

    enemy->SetActive(true);
    _enemiesOnLayer[static_cast<size_t>(layerIndex)].emplace_back(enemy);
    enemy->transform().position({position.x, position.y, 0.0f});
    // Enemies of one burst start at the same point; the random push to either side spreads them.
    const bool pushLeft = Engine::Random::Range(0, 2) == 1;
    if (auto* body = enemy->GetComponent<Engine::Rigidbody2D>()) {
        body->AddForce(pushLeft ? Engine::Vector2::left() : Engine::Vector2::right());
    }
    if (auto* unit = enemy->GetComponent<UnitBehaviour>()) {
        // Set on every spawn, because a pooled enemy may have been used before. While a count is
        // held, 100 hit points with a factor of 3 become 300.
        unit->SetHp(Holding() ? hp * _holdHpFactor : hp);
        unit->SetPool(pool);
    }
    if (auto* behaviour = enemy->GetComponent<EnemyBehaviour>()) {
        // Taken from the common enemy data whatever the kind, so a boss gets the same value as a
        // normal enemy.
        behaviour->SetDamagePower(_gameData->EnemiesData().DamagePerSecond());
    }
    // Bosses, explosive and shooting enemies keep their template's layer.
    if (kind == EnemyKind::Normal || kind == EnemyKind::Multiple) ApplyLayer(*enemy, layerIndex);

    // Raised before the crowding checks, which read it. Both back layers are checked whichever one
    // was drawn, since their limits apply to the whole arena.
    ChangeCounter(1);
    CheckCrowding(kSecondLayer);
    CheckCrowding(kThirdLayer);
    return enemy;
}

// An enemy from the pool may still carry the layer of its last use, so depth order, physics layer
// and tint are all set again from the same index.
void EnemiesSpawner::ApplyLayer(Engine::GameObject& enemy, int layerIndex) {
    const auto index = static_cast<size_t>(layerIndex);
    for (IDepthLayered* part : enemy.GetComponentsInChildren<IDepthLayered>(true)) part->LayerIndex(layerIndex);
    if (const int physicsLayer = Engine::LayerMask::NameToLayer(_enemyLayers[index]); physicsLayer >= 0) {
        enemy.layer(physicsLayer);
    }
    if (auto* sprite = enemy.GetComponent<Engine::Render::SpriteRenderer>()) sprite->color(_enemyColors[index]);
}

void EnemiesSpawner::OnUnitDied(Events::Gameplay::UnitDied& unitDied) {
    if (unitDied.UnitType() != Scripts::GameData::UnitType::Enemy) return;
    // Lowered before the transform is looked at, so a death reported without one still counts.
    ChangeCounter(-1);
    const Engine::Transform* unit = unitDied.UnitTransform();
    if (unit == nullptr) return;
    // Enemies that keep their template's layer may be recorded on another
    // layer than their depth order shows, so every list is searched: an
    // entry left behind would later be culled a second time.
    const Engine::GameObject* object = &unit->gameObject();
    for (EnemyList& list : _enemiesOnLayer) {
        const auto entry = std::find(list.begin(), list.end(), object);
        if (entry == list.end()) continue;
        list.erase(entry);
        // A spawn records its enemy in one list only, so the search can stop at the first match.
        return;
    }
}

void EnemiesSpawner::CheckCrowding(int layerIndex) {
    // Callers pass only 1 or 2; any other index would read the third layer's settings.
    const bool second = layerIndex == kSecondLayer;
    const int limit =
        second ? _gameData->EnemiesLimitToDestroyOnSecondLayer() : _gameData->EnemiesLimitToDestroyOnThirdLayer();
    const int count = second ? _gameData->DestroyOnSecondLayer() : _gameData->DestroyOnThirdLayer();
    Engine::RoutineHandle& culling = _cullingRoutines[static_cast<size_t>(layerIndex)];
    // A culling routine that destroys nothing would restart itself at once.
    if (Holding() || count <= 0 || _counter < limit || Engine::IsRunning(culling)) return;
    culling = Engine::StartRoutine(*this, DestroyOnLayer(layerIndex, count));
}

Engine::Routine EnemiesSpawner::DestroyOnLayer(int layerIndex, int count) {
    // This reference survives the waits below because the lists live in a fixed array of the
    // spawner.
    EnemyList& list = _enemiesOnLayer[static_cast<size_t>(layerIndex)];
    for (int i = 0; i < count; ++i) {
        co_await Engine::WaitForSeconds{_gameData->IntervalToDestroy()};
        // Tested after the wait, during which deaths may have emptied the list; an empty one would
        // leave nothing to pick.
        if (list.empty()) break;
        const auto picked = list.begin() + Engine::Random::Range(0, static_cast<int>(list.size()));
        // Copied out first, because erasing makes `picked` invalid.
        const Engine::WeakRef<Engine::GameObject> enemy = *picked;
        list.erase(picked);
        // Done by hand, together with the erase, as destroying the object outright brings no
        // UnitDied to do it.
        ChangeCounter(-1);
        // Destroyed outright: no death, no explosion, no way back to the pool.
        if (Engine::GameObject* object = enemy.get()) Engine::Destroy(*object);
    }
    // Cleared before the check, which would otherwise find this still running routine in the slot
    // and refuse to start the next one.
    _cullingRoutines[static_cast<size_t>(layerIndex)] = {};
    CheckCrowding(layerIndex);
}

void EnemiesSpawner::ExplodeEnemies(std::vector<Engine::WeakRef<Engine::Collider2D>> colliders) {
    if (_gameData == nullptr) return;
    // The list is moved into the routine, which takes it by value: the chain goes on long after
    // this call returns, and a reference to the caller's list would dangle.
    Engine::StartRoutine(*this, DamageInChain(std::move(colliders)));
}

Engine::Routine EnemiesSpawner::DamageInChain(std::vector<Engine::WeakRef<Engine::Collider2D>> colliders) {
    const Scripts::GameData::ExplosiveEnemiesData blast = _gameData->ExplosiveEnemiesData();
    for (const Engine::WeakRef<Engine::Collider2D>& collider : colliders) {
        // Waits for colliders that are gone as well, so the rhythm does not depend on who
        // survives: with an interval of 0.1, the fourth collider has its turn after about 0.4
        // seconds.
        co_await Engine::WaitForSeconds{blast.ExplosionInterval()};
        const Engine::Collider2D* target = collider.get();
        if (target == nullptr) continue;
        if (auto* damageable = target->GetComponent<IDamageable>()) {
            damageable->MakeDamage(blast.ExplosionDamage(), Engine::Vector2::zero());
        }
    }
}

// Every change of the live count goes through here, which keeps the reported numbers in step with
// it.
void EnemiesSpawner::ChangeCounter(int delta) {
    _counter += delta;
    Engine::RunSummary::Set(kLiveEnemies, _counter);
    // The highest count is read back from the summary, so it never falls: counts of 12, 15 and 11
    // leave it at 15.
    Engine::RunSummary::Set(kMaxLiveEnemies, std::max<double>(_counter, Engine::RunSummary::Get(kMaxLiveEnemies)));
}

}  // namespace GameTemplate::Gameplay
