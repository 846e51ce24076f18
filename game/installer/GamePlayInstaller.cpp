/*
 * Fills the scene's dependency container with what the designer's definition refers to and with
 * components looked up in the hierarchy. The constructor only stores the references;
 * InstallBindings later turns them into bindings, from the shared data through the services to the
 * pools. Pools all share one type, so BindPool tells them apart by a string identifier.
 */
#include "game/installer/GamePlayInstaller.h"

#include <memory>

#include "game/core/RestartButton.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/player/InputHandler.h"
#include "game/player/UnitsHandler.h"
#include "game/progression/BonusManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/ExplosionService.h"
#include "game/presentation/HapticService.h"

namespace GameTemplate::Gameplay {

using Scripts::GameData::GameData;
using Scripts::Gameplay::CameraFollow;
using Scripts::Gameplay::ICameraFollow;
using Scripts::Utility::CameraShaker;
using Scripts::Utility::ExplosionService;
using Scripts::Utility::HapticService;
using Scripts::Utility::IExplosionService;

// The shared pointer to GameData is moved in, giving the installer its own share of the ownership.
// The raw scene pointers become weak references, which keep nothing alive and read as null once
// their target is gone.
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

// Skips a pool that was never assigned or has since been destroyed. The identifier must match the
// one used by whoever asks for the pool, letter for letter; the compiler can't check it.
void GamePlayInstaller::BindPool(Engine::Di::DiContainer& container, const char* id, const PoolRef& pool) {
    if (SceneObjectPool* instance = pool.get()) container.Bind<SceneObjectPool>().WithId(id).FromInstance(*instance);
}

// The order of the bindings is part of the contract: single instances are
// created in it. Services that are not part of the game yet keep their
// place as a comment and are bound there when they come.
void GamePlayInstaller::InstallBindings(Engine::Di::DiContainer& container) {
    if (_gameData) {
        // The deltas are cleared before the binding is made, so that no service created from the
        // container sees changes left from the previous round.
        _gameData->ResetAllDeltas();
        // The container is given the object itself, not the shared pointer; the member _gameData
        // keeps the installer's share in it.
        container.Bind<GameData>().FromInstance(*_gameData).NonLazy();
    }
    container.Bind<Engine::Haptics::HapticPreset>().FromInstance(_hapticPresetType).NonLazy();
    // It implements no interface, so it is bound as itself alone.
    container.Bind<HapticService>()
        .FromFactory([](Engine::Di::DiContainer& c) {
            // The factory makes the object first and then hands it its dependencies through
            // Construct. Both Resolve calls must succeed, so GameData and the preset have to be
            // bound before this service is created.
            auto service = std::make_shared<HapticService>();
            service->Construct(c.Resolve<GameData>(), c.Resolve<Engine::Haptics::HapticPreset>());
            return service;
        })
        .NonLazy();
    container.Bind<UnitsHandler>().FromComponentInHierarchy().NonLazy();
    container.Bind<CameraShaker>().FromComponentInHierarchy().NonLazy();
    // AlsoAs lets users ask for the concrete class or for the interface. A user that knows only
    // ICameraFollow depends on this second name.
    container.Bind<CameraFollow>().FromComponentInHierarchy().AlsoAs<ICameraFollow>().NonLazy();
    container.Bind<Input::InputHandler>().FromComponentInHierarchy().NonLazy();
    container.Bind<Scripts::Gameplay::BonusManager>().FromComponentInHierarchy().NonLazy();
    container.Bind<RestartButton>().FromComponentInHierarchy().NonLazy();
    container.Bind<EnemiesSpawner>().FromComponentInHierarchy().NonLazy();
    // Enemy components ask for IExplosionService, not for the concrete class, so without AlsoAs
    // their optional lookup would find nothing and their effects would be left out.
    container.Bind<ExplosionService>().FromComponentInHierarchy().AlsoAs<IExplosionService>().NonLazy();
    // The identifier is needed because GameObject is so general a type: it says which object is
    // meant.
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
    // This identifier differs from the member's name: the damage text pool is requested as
    // "TextPool".
    BindPool(container, "TextPool", _damageTextPool);
    BindPool(container, "RocketPool", _rocketPool);
    BindPool(container, "HomingRocketPool", _homingRocketPool);
    BindPool(container, "HomingRocketEffectPool", _homingRocketEffectPool);
    BindPool(container, "BlackHolePool", _blackHolePool);
}

}  // namespace GameTemplate::Gameplay
