#pragma once
// GamePlayInstaller: the composition root of the gameplay scene.
//
// The scene's SceneContext runs InstallBindings once, when the scene's first
// component is born: it clears the GameData deltas (every round starts from
// the designer's values) and binds, in this order, GameData, the haptic
// preset, the haptic service (created at once), the services found in the
// scene, the "PlayerDamageEffect" object and the sixteen pools by their
// identifiers ("BonusPool", "EnemyPool", ...).
// Every component born in the scene afterwards is injected from them.
//
// The scene references are borrowed (WeakRef); a missing one is not bound,
// so whoever asks for it gets the container's ResolveError. The installer
// shares ownership of GameData with whoever else holds it.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/di/SceneContext.h"
#include "engine/haptics/Haptics.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {

struct GamePlayInstallerDef {
    Engine::GameObject* playerDamageEffect = nullptr;
    std::shared_ptr<Scripts::GameData::GameData> gameData;
    SceneObjectPool* multipleEnemyPool = nullptr;
    SceneObjectPool* bonusPool = nullptr;
    SceneObjectPool* enemyPool = nullptr;
    SceneObjectPool* explosiveEnemyPool = nullptr;
    SceneObjectPool* shootingEnemyPool = nullptr;
    SceneObjectPool* shootingEnemyBossPool = nullptr;
    SceneObjectPool* explosionPool = nullptr;
    SceneObjectPool* lightingPool = nullptr;
    SceneObjectPool* laserPool = nullptr;
    SceneObjectPool* explosionFirePool = nullptr;
    SceneObjectPool* explosionSimplePool = nullptr;
    SceneObjectPool* damageTextPool = nullptr;
    SceneObjectPool* rocketPool = nullptr;
    SceneObjectPool* homingRocketPool = nullptr;
    SceneObjectPool* homingRocketEffectPool = nullptr;
    SceneObjectPool* blackHolePool = nullptr;
    Engine::Haptics::HapticPreset hapticPresetType = Engine::Haptics::HapticPreset::SoftImpact;
};

class GamePlayInstaller final : public Engine::Di::MonoInstaller {
public:
    explicit GamePlayInstaller(GamePlayInstallerDef def);

    void InstallBindings(Engine::Di::DiContainer& container) override;

private:
    using PoolRef = Engine::WeakRef<SceneObjectPool>;

    static void BindPool(Engine::Di::DiContainer& container, const char* id, const PoolRef& pool);

    Engine::WeakRef<Engine::GameObject> _playerDamageEffect;
    std::shared_ptr<Scripts::GameData::GameData> _gameData;
    PoolRef _multipleEnemyPool;
    PoolRef _bonusPool;
    PoolRef _enemyPool;
    PoolRef _explosiveEnemyPool;
    PoolRef _shootingEnemyPool;
    PoolRef _shootingEnemyBossPool;
    PoolRef _explosionPool;
    PoolRef _lightingPool;
    PoolRef _laserPool;
    PoolRef _explosionFirePool;
    PoolRef _explosionSimplePool;
    PoolRef _damageTextPool;
    PoolRef _rocketPool;
    PoolRef _homingRocketPool;
    PoolRef _homingRocketEffectPool;
    PoolRef _blackHolePool;
    Engine::Haptics::HapticPreset _hapticPresetType;
};

}  // namespace GameTemplate::Gameplay
