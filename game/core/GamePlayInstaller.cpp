#include "game/core/GamePlayInstaller.h"

#include "game/core/RestartButton.h"

namespace GameTemplate::Gameplay {

using Scripts::GameData::GameData;

GamePlayInstaller::GamePlayInstaller(GamePlayInstallerDef def)
    : _playerDamageEffect(def.playerDamageEffect),
      _gameData(std::move(def.gameData)),
      _multipleEnemyPool(def.multipleEnemyPool),
      _bonusPool(def.bonusPool),
      _enemyPool(def.enemyPool),
      _explosiveEnemyPool(def.explosiveEnemyPool),
      _shootingEnemyPool(def.shootingEnemyPool),
      _shootingEnemyBossPool(def.shootingEnemyBossPool),
      _explosionPool(def.explosionPool),
      _lightingPool(def.lightingPool),
      _laserPool(def.laserPool),
      _explosionFirePool(def.explosionFirePool),
      _explosionSimplePool(def.explosionSimplePool),
      _damageTextPool(def.damageTextPool),
      _rocketPool(def.rocketPool),
      _homingRocketPool(def.homingRocketPool),
      _homingRocketEffectPool(def.homingRocketEffectPool),
      _blackHolePool(def.blackHolePool),
      _hapticPresetType(def.hapticPresetType) {}

void GamePlayInstaller::BindPool(Engine::Di::DiContainer& container, const char* id, const PoolRef& pool) {
    if (SceneObjectPool* instance = pool.get()) container.Bind<SceneObjectPool>().WithId(id).FromInstance(*instance);
}

// The order of the bindings is part of the contract: single instances are
// created in it. Services that are not part of the game yet keep their
// place as a comment and are bound there when they come.
void GamePlayInstaller::InstallBindings(Engine::Di::DiContainer& container) {
    if (_gameData) {
        _gameData->ResetAllDeltas();
        container.Bind<GameData>().FromInstance(*_gameData).NonLazy();
    }
    container.Bind<HapticPresetType>().FromInstance(_hapticPresetType).NonLazy();
    // HapticService: created by the container, as itself and as each of its interfaces.
    // UnitsHandler, CameraShaker, CameraFollow, InputHandler, BonusManager: found in the scene.
    container.Bind<RestartButton>().FromComponentInHierarchy().NonLazy();
    // EnemiesSpawner, ExplosionService: found in the scene.
    if (Engine::GameObject* effect = _playerDamageEffect.get()) {
        container.Bind<Engine::GameObject>().WithId("PlayerDamageEffect").FromInstance(*effect);
    }
    BindPool(container, "BonusPool", _bonusPool);
    BindPool(container, "EnemyPool", _enemyPool);
    BindPool(container, "ExplosiveEnemyPool", _explosiveEnemyPool);
    BindPool(container, "ShootingEnemyPool", _shootingEnemyPool);
    BindPool(container, "ShootingEnemyBossPool", _shootingEnemyBossPool);
    BindPool(container, "MultipleEnemyPool", _multipleEnemyPool);
    BindPool(container, "ExplosionPool", _explosionPool);
    BindPool(container, "LightingPool", _lightingPool);
    BindPool(container, "LaserPool", _laserPool);
    BindPool(container, "ExplosionFirePool", _explosionFirePool);
    BindPool(container, "ExplosionSimplePool", _explosionSimplePool);
    BindPool(container, "TextPool", _damageTextPool);
    BindPool(container, "RocketPool", _rocketPool);
    BindPool(container, "HomingRocketPool", _homingRocketPool);
    BindPool(container, "HomingRocketEffectPool", _homingRocketEffectPool);
    BindPool(container, "BlackHolePool", _blackHolePool);
}

}  // namespace GameTemplate::Gameplay
