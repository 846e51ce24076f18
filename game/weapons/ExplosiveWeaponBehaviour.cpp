/*
 * Sets off a repeating area burst from the physics step. A time stamp decides which steps burst,
 * and each burst plays the effect, announces the shot, then runs two overlap queries around one
 * centre, the first for impulses and the second for damage. Both queries fill the same member
 * buffer, so the passes must run one after the other and neither may count on earlier results.
 * Push and Damage read GameData without a check and rely on Explode having made it.
 */
#include "game/records/WeaponFired.h"
#include "game/weapons/ExplosiveWeaponBehaviour.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/DelayedCalls.h"
#include "game/core/units/IDamageable.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

ExplosiveWeaponBehaviour::ExplosiveWeaponBehaviour(ExplosiveWeaponBehaviourDef def)
    : _explosiveWeaponEffect(def.explosiveWeaponEffect), _enemyLayerMask(def.enemyLayerMask) {}

void ExplosiveWeaponBehaviour::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void ExplosiveWeaponBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void ExplosiveWeaponBehaviour::FixedUpdate() {
    if (_gameData == nullptr) return;
    const float now = Engine::Time::time();
    if (now < _nextExplosionTime) return;
    Explode();
    // Counted from this step, not from the moment the burst was due: with an interval of 2, a
    // burst at 10.02 sets the next to 12.02. After a long gap there is therefore one burst, not a
    // series to catch up.
    _nextExplosionTime = now + _gameData->ExplosiveWeaponInterval();
}

void ExplosiveWeaponBehaviour::Explode() {
    if (_gameData == nullptr) return;
    PlayEffect(_gameData->ExplosiveWeaponInterval());
    Events::Gameplay::WeaponFired::Notify(Events::Gameplay::WeaponKind::Shockwave);
    // Read once, so both passes measure from the same point.
    const Engine::Vector2 center = transform().position().xy();
    Push(center);
    Damage(center);
}

void ExplosiveWeaponBehaviour::PlayEffect(float interval) {
    Engine::Render::ParticleSystem* effect = _explosiveWeaponEffect.get();
    if (effect == nullptr) return;
    effect->gameObject().SetActive(true);
    effect->Play();
    // With an interval of 2, an effect lasting 1 goes off after min(1.5, 1) = 1, and one lasting 3
    // after 1.5, which leaves it dark for 0.5 before the next burst.
    Engine::Invoke(*this, "DisableExplosiveWeaponEffect", std::min(kEffectShareOfInterval * interval, effect->duration()),
                   [this] { DisableExplosiveWeaponEffect(); });
}

void ExplosiveWeaponBehaviour::DisableExplosiveWeaponEffect() {
    Engine::Render::ParticleSystem* effect = _explosiveWeaponEffect.get();
    if (effect == nullptr) return;
    effect->Stop();
    effect->gameObject().SetActive(false);
}

void ExplosiveWeaponBehaviour::Push(Engine::Vector2 center) {
    const int count = Engine::Physics2D::OverlapCircleAll(center, _gameData->ExplosiveWeaponImpulseRadius(),
                                                          _colliders, _enemyLayerMask);
    const float force = _gameData->ExplosiveWeaponForce();
    for (int i = 0; i < count; ++i) {
        const Engine::Collider2D* collider = _colliders[static_cast<std::size_t>(i)].get();
        Engine::Rigidbody2D* body = collider != nullptr ? collider->attachedRigidbody() : nullptr;
        if (body == nullptr) continue;
        // Normalising drops the distance: a body 3 right and 4 up of the centre is pushed along
        // (0.6, 0.8), as hard as one close by.
        const Engine::Vector2 away = (body->position() - center).normalized();
        body->AddForce(away * force, Engine::ForceMode2D::Impulse);
    }
}

void ExplosiveWeaponBehaviour::Damage(Engine::Vector2 center) {
    const int count = Engine::Physics2D::OverlapCircleAll(center, _gameData->ExplosiveWeaponDamageRadius(),
                                                          _colliders, _enemyLayerMask);
    const float damage = _gameData->ExplosiveWeaponDamage();
    for (int i = 0; i < count; ++i) {
        // Looked up again on each turn, because damage dealt earlier in this loop may have
        // destroyed a later collider.
        const Engine::Collider2D* collider = _colliders[static_cast<std::size_t>(i)].get();
        if (collider == nullptr) continue;
        if (auto* damageable = collider->GetComponent<GameTemplate::Gameplay::IDamageable>()) {
            damageable->MakeDamage(damage, Engine::Vector2::zero());
        }
    }
}

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
