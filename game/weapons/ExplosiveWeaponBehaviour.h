#pragma once
// ExplosiveWeaponBehaviour: the shockwave around the player. Every
// GameData.ExplosiveWeaponInterval seconds of game time, starting with the
// first physics step after the weapon is switched on, it bursts:
// - its effect is switched on and played, and switched off again after
//   min(0.75 x interval, the effect's duration);
// - every collider on the enemy layers within ExplosiveWeaponImpulseRadius
//   of the weapon that has a rigid body gets an impulse of
//   ExplosiveWeaponForce straight away from the weapon (none for a body at
//   the weapon's own point);
// - then every collider within ExplosiveWeaponDamageRadius that has an
//   IDamageable takes ExplosiveWeaponDamage with no push. Pushing first
//   means an enemy that the burst kills is pushed too.
//
// GameData is read afresh at every burst, so upgrades take effect at once;
// without it (before injection) the weapon never bursts. The effect is a
// borrowed part of the weapon's object, off in the template; without it the
// burst is invisible. A burst reaches at most kMaxTargets colliders per
// radius, the nearest.

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/data/GameData.h"

namespace Engine {
class Collider2D;
}

namespace GameTemplate::Scripts::Gameplay::Shooting {

struct ExplosiveWeaponBehaviourDef {
    Engine::Render::ParticleSystem* explosiveWeaponEffect = nullptr;
    // What the burst pushes and damages.
    Engine::LayerMask enemyLayerMask;
};

class ExplosiveWeaponBehaviour final : public Engine::Component {
public:
    static constexpr int kMaxTargets = 256;
    // The longest share of the interval the effect may stay on.
    static constexpr float kEffectShareOfInterval = 0.75f;

    explicit ExplosiveWeaponBehaviour(ExplosiveWeaponBehaviourDef def);

    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // One burst, now.
    void Explode();
    // Stops the effect and switches its object off.
    void DisableExplosiveWeaponEffect();

protected:
    void FixedUpdate() override;

private:
    void PlayEffect(float interval);
    void Push(Engine::Vector2 center);
    void Damage(Engine::Vector2 center);

    Engine::WeakRef<Engine::Render::ParticleSystem> _explosiveWeaponEffect;
    Engine::LayerMask _enemyLayerMask;
    float _nextExplosionTime = 0.0f;
    const GameData::GameData* _gameData = nullptr;
    std::array<Engine::WeakRef<Engine::Collider2D>, kMaxTargets> _colliders;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
