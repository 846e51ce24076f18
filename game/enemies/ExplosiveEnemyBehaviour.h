#pragma once
// ExplosiveEnemyBehaviour: the blast of an explosive enemy, set off by its
// UnitBehaviour when it dies (after UnitDied has gone out).
//
// Explode plays the haptic feedback, shakes the camera, pushes every body
// within ExplosiveEnemiesData.ExplosionRadius on the layer mask straight
// away from the enemy with ExplosionForce, and hands every other collider
// within DestroyRadius to the spawner's chain damage (ExplosionDamage to one
// of them per ExplosionInterval, nearest first).
//
// GameData, the camera shaker, the haptic service and the spawner come by
// injection; each of the last three is optional and its part of the blast
// is skipped without it. Explode must be called while the enemy is still in
// the arena.

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "game/core/data/GameData.h"
#include "game/core/units/IExplosive.h"

namespace GameTemplate::Scripts::Utility {
class CameraShaker;
class HapticService;
}  // namespace GameTemplate::Scripts::Utility

namespace GameTemplate::Gameplay {

class EnemiesSpawner;

struct ExplosiveEnemyBehaviourDef {
    // What the blast affects.
    Engine::LayerMask layerMask;
};

class ExplosiveEnemyBehaviour final : public Engine::Component, public IExplosive {
public:
    explicit ExplosiveEnemyBehaviour(ExplosiveEnemyBehaviourDef def = {});

    void Construct(const Scripts::GameData::GameData& gameData, Scripts::Utility::CameraShaker* cameraShaker,
                   const Scripts::Utility::HapticService* hapticService, EnemiesSpawner* enemiesSpawner);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    void Explode() override;

private:
    void PushAway(Engine::Vector2 centre) const;
    void DamageAround(Engine::Vector2 centre) const;

    Engine::LayerMask _layerMask;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Scripts::Utility::CameraShaker> _cameraShaker;
    const Scripts::Utility::HapticService* _hapticService = nullptr;
    Engine::WeakRef<EnemiesSpawner> _enemiesSpawner;
};

}  // namespace GameTemplate::Gameplay
