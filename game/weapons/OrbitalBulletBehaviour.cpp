/*
 * Swings the ball round the player by rotating its current offset, then runs a throttled overlap
 * test that acts on one collider. The orbit angle is not stored anywhere: it lives in the ball's
 * position, so Start places the ball off the centre to give the first turn an offset to rotate.
 * Injection has to come before Start for that placement to happen, because Start is skipped
 * without game data.
 */
#include "game/weapons/OrbitalBulletBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/units/IDamageable.h"

namespace GameTemplate::Gameplay {

OrbitalBulletBehaviour::OrbitalBulletBehaviour(OrbitalBulletBehaviourDef def)
    : _playerTransform(def.playerTransform != nullptr ? &def.playerTransform->gameObject() : nullptr),
      _enemiesLayer(def.enemiesLayer),
      _checkInterval(def.checkInterval),
      _orbitDirection(def.orbitDirection) {}

void OrbitalBulletBehaviour::Construct(const Scripts::GameData::GameData& gameData) { _gameData = &gameData; }

void OrbitalBulletBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>());
}

void OrbitalBulletBehaviour::Start() {
    const Engine::GameObject* player = _playerTransform.get();
    if (player == nullptr || _gameData == nullptr) return;
    transform().position(player->transform().position() + Engine::Vector3{_gameData->OrbitalWeaponRadius(), 0.0f, 0.0f});
}

void OrbitalBulletBehaviour::FixedUpdate() {
    const Engine::GameObject* player = _playerTransform.get();
    if (player == nullptr || _gameData == nullptr) return;
    Orbit(player->transform().position());

    const float now = Engine::Time::time();
    // The last check time starts at 0, so a ball created once game time is past the interval
    // checks on its first step.
    if (now - _lastCheckTime <= _checkInterval) return;
    _lastCheckTime = now;
    CheckDamage();
}

void OrbitalBulletBehaviour::Orbit(Engine::Vector3 center) {
    // At 180 degrees per second and a 0.02 s step this is 3.6 degrees.
    const float degrees = _gameData->OrbitalWeaponSpeed() * Engine::Time::fixedDeltaTime();
    const Engine::Vector3 turned =
        center + Engine::Quaternion::AngleAxis(degrees, _orbitDirection) * (transform().position() - center);
    // The turn's rounding (and the player's own movement) would otherwise
    // let the radius creep.
    const Engine::Vector3 toCenter = center - turned;
    const Engine::Vector3 direction = toCenter.normalized();
    // The direction points inwards, hence the subtraction: with the centre at the origin and a
    // radius of 2, a ball turned to (3, 0) has direction (-1, 0) and lands on (2, 0).
    transform().position(center - direction * _gameData->OrbitalWeaponRadius());
}

void OrbitalBulletBehaviour::CheckDamage() {
    const float radius = _gameData->OrbitalWeaponRadius();
    Engine::Collider2D* hit = Engine::Physics2D::OverlapCircle(transform().position().xy(), radius, _enemiesLayer);
    if (hit == nullptr) return;
    if (auto* damageable = hit->GetComponent<IDamageable>()) {
        damageable->MakeDamage(_gameData->OrbitalWeaponDamage(), Engine::Vector2::zero());
    } else {
        Engine::Destroy(hit->gameObject());
    }
}

}  // namespace GameTemplate::Gameplay
