/*
 * Hurts what an enemy touches, in a check that FixedUpdate repeats by the game data's
 * DamageInterval. Construct brings the data and Start the collider; without the data no check
 * runs. CastAround fills the shared hit buffer and FirstDamageable reads it, so they have to run
 * in that order. The electric glow is separate and is switched off by a callback given to the
 * effect service.
 */
#include "game/enemies/EnemyBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"

namespace GameTemplate::Gameplay {

using Scripts::GameData::GameData;
using Scripts::Utility::ExplosionType;
using Scripts::Utility::IExplosionService;

EnemyBehaviour::EnemyBehaviour(EnemyBehaviourDef def)
    : _layerMask(def.layerMask), _aimingBehaviour(def.aimingBehaviour), _electricGlowObj(def.electricGlowObj) {}

void EnemyBehaviour::Construct(const GameData& gameData, IExplosionService* explosionService) {
    _gameData = &gameData;
    _explosionService = explosionService;
    const Scripts::GameData::ShootingData shootingData = gameData.EnemiesData().ShootingData();
    // The aiming part is optional; an enemy without one still gets its damage below.
    if (IAiming* aiming = _aimingBehaviour.get()) {
        aiming->SetData(shootingData.MaxDistanceForShooting(), shootingData.LayerMask());
    }
    _damage = shootingData.BulletDamage();
}

void EnemyBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData>(), container.TryResolve<IExplosionService>());
}

void EnemyBehaviour::Start() { _collider = GetComponent<Engine::CircleCollider2D>(); }

void EnemyBehaviour::FixedUpdate() {
    if (_gameData == nullptr) return;
    const float now = Engine::Time::time();
    const float interval = _gameData->DamageInterval();
    // The interval must be exceeded, not just reached: at 0.5 after a check at 10.0, a step at
    // 10.5 still waits and one at 10.52 casts.
    if (interval >= now - _lastCheckTime) return;
    _lastCheckTime = now;

    const int hits = CastAround();
    if (hits == 0) {
        // A negative time means no contact, so the next touch that a check finds hurts at once.
        _lastDamageTime = -1.0f;
        return;
    }
    IDamageable* target = FirstDamageable(hits);
    if (target == nullptr) return;
    if (_lastDamageTime >= 0.0f && now - _lastDamageTime < interval) return;
    target->MakeDamage(_damage, Engine::Vector2::zero());
    _lastDamageTime = now;
}

int EnemyBehaviour::CastAround() {
    const Engine::CircleCollider2D* collider = _collider.get();
    // No collider counts as no contact, which also resets the damage time in FixedUpdate.
    if (collider == nullptr) return 0;
    const float radius = collider->radius();
    const Engine::Vector3 position = transform().position();
    // A flat enemy faces along the depth axis, so this direction is zero and
    // the cast finds what the enemy's circle touches where it stands.
    const Engine::Vector3 forward = transform().forward();
    return Engine::Physics2D::CircleCast({position.x, position.y}, radius, {forward.x, forward.y}, radius,
                                         _raycastHits, _layerMask);
}

IDamageable* EnemyBehaviour::FirstDamageable(int hits) const {
    // Only the first `hits` entries belong to the latest cast; later ones may be left from earlier
    // casts.
    for (int i = 0; i < hits; ++i) {
        const Engine::GameObject* object = _raycastHits[static_cast<size_t>(i)].gameObject();
        if (object == nullptr) continue;
        if (IDamageable* damageable = object->GetComponent<IDamageable>()) return damageable;
    }
    return nullptr;
}

void EnemyBehaviour::EnableElectricGlow() {
    if (Engine::GameObject* glow = _electricGlowObj.get()) glow->SetActive(true);
    IExplosionService* effects = _explosionService.get();
    if (effects == nullptr || _gameData == nullptr) return;
    // The callback holds a weak reference to the glow and not `this`, so it can still run after
    // the enemy has been destroyed.
    effects->StartEffect(ExplosionType::Lighting, transform().position(), _gameData->ElectricGlowDuration(),
                         [glowRef = _electricGlowObj] {
                             if (Engine::GameObject* glow = glowRef.get()) glow->SetActive(false);
                         });
}

}  // namespace GameTemplate::Gameplay
