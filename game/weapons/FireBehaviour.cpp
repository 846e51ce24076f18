/*
 * Fires pooled shots on a cooldown and handles what becomes of them. Injection copies the gun's
 * numbers; Shoot then takes an object, places it, switches it on and either launches it as a
 * bullet or pushes it as a plain body. A launched bullet reports back through two callbacks, which
 * lead to OnBulletHit and OnNeedToDisableBullet while the gun exists. Speed is fixed at launch but
 * damage is read at the hit, so raising the damage also affects bullets already in flight.
 */
#include "game/records/WeaponFired.h"
#include "game/weapons/FireBehaviour.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/units/IDamageable.h"
#include "game/weapons/BulletBehaviour.h"

namespace GameTemplate::Gameplay {
namespace {

using Scripts::GameData::UnitType;

// Moves the object and, at once, its body: the body would otherwise pick up
// the new place only at the next physics step, after the movers of this
// step had already read the old one.
void PlaceAt(Engine::GameObject& object, Engine::Vector3 position) {
    object.transform().position(position);
    if (auto* body = object.GetComponent<Engine::Rigidbody2D>()) body->position(position.xy());
}

}  // namespace

// The start point is kept as a weak handle to its object, so Shoot can tell when it is gone.
FireBehaviour::FireBehaviour(FireBehaviourDef def)
    : _isBoss(def.isBoss),
      _unitType(def.unitType),
      _sceneObjectPool(def.sceneObjectPool),
      _startPoint(def.startPoint != nullptr ? &def.startPoint->gameObject() : nullptr) {}

// Running this again overwrites numbers raised since the last call. The boss flag replaces the
// cooldown alone; speed, damage and layers still follow the unit type.
void FireBehaviour::Construct(const Scripts::GameData::GameData& gameData) {
    _gameData = &gameData;
    _shootingData = _unitType == UnitType::Player ? gameData.PlayerData().ShootingData()
                                                  : gameData.EnemiesData().ShootingData();
    _bulletSpeed = _shootingData.BulletSpeed();
    _bulletDamage = _shootingData.BulletDamage();
    _fireCooldown = _isBoss ? gameData.BossData().BossShootCooldown() : _shootingData.FireCooldown();
}

void FireBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>());
}

// The timer may sink far below zero, but waiting stores no extra shots, because Shoot sets it
// rather than adding to it: from -3 with a cooldown of 0.5 it becomes 0.5.
void FireBehaviour::Update() { _cooldownTimer -= Engine::Time::deltaTime(); }

void FireBehaviour::Shoot(Engine::Vector3 direction) {
    Engine::GameObject* bullet = nullptr;
    if (SceneObjectPool* pool = _sceneObjectPool.get()) bullet = pool->GetItem();
    if (bullet != nullptr) {
        // The parent changes before the object is placed, so the position set next is the one that
        // counts.
        if (_unitType == UnitType::Enemy) bullet->transform().SetParent(transform().parent());
        const Engine::GameObject* start = _startPoint ? _startPoint.get() : &gameObject();
        PlaceAt(*bullet, start->transform().position());
        // Switched on after it is placed, so it is not live at the spot where it last finished.
        bullet->SetActive(true);
        if (auto* behaviour = bullet->GetComponent<BulletBehaviour>()) {
            // A bullet may outlive its gun (an enemy destroyed while its shot
            // is in flight): the callbacks hold the gun weakly.
            const Engine::WeakRef<FireBehaviour> gun(this);
            BulletData data;
            data.LayerMask = _shootingData.LayerMask();
            data.Speed = _bulletSpeed;
            data.MaxDistance = _shootingData.BulletMaxDistance();
            data.HitCallback = [gun](Engine::GameObject& hit, Engine::Vector2 hitDirection) {
                if (FireBehaviour* owner = gun.get()) owner->OnBulletHit(hit, hitDirection);
            };
            // The pool is reached through the gun, so a bullet whose gun is gone has no way back
            // to it and is destroyed instead.
            data.NeedToDisableCallback = [gun](Engine::GameObject& finished) {
                if (FireBehaviour* owner = gun.get()) {
                    owner->OnNeedToDisableBullet(finished);
                } else {
                    Engine::Destroy(finished);
                }
            };
            data.Direction = direction;
            behaviour->Launch(data);
        } else {
            LaunchPhysicalShot(*bullet);
        }
        Events::Gameplay::WeaponFired::Notify(Events::Gameplay::WeaponKind::Gun, _unitType, direction.xy());
    }
    // Also runs when no object could be had; in that case no WeaponFired notice goes out.
    _cooldownTimer = _fireCooldown;
}

void FireBehaviour::LaunchPhysicalShot(Engine::GameObject& shot) {
    const Engine::Vector3 shooter = transform().position();
    // A random direction stretched to the shooter's x scale: with scale 2 and direction (0.6, 0.8)
    // the shot appears at an offset of (1.2, 1.6), 2 units away. Its depth stays the one Shoot
    // gave it.
    const Engine::Vector2 side = Engine::Random::insideUnitCircle().normalized() * transform().lossyScale().x;
    PlaceAt(shot, {shooter.x + side.x, shooter.y + side.y, shot.transform().position().z});
    auto* body = shot.GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr || _gameData == nullptr) return;
    // Taken from the two positions rather than from the offset's sign, so the push still points
    // outwards if the x scale is negative.
    const Engine::Vector2 away = (shot.transform().position().xy() - shooter.xy()).normalized();
    body->AddForce(away * _gameData->BossData().BossShootForce(), Engine::ForceMode2D::Force);
}

void FireBehaviour::OnBulletHit(Engine::GameObject& hit, Engine::Vector2 direction) {
    if (auto* damageable = hit.GetComponent<IDamageable>()) damageable->MakeDamage(_bulletDamage, direction);
}

void FireBehaviour::OnNeedToDisableBullet(Engine::GameObject& bullet) {
    // Switched off first, so the object is already idle when it changes parent and goes back to
    // the pool.
    bullet.SetActive(false);
    if (SceneObjectPool* pool = _sceneObjectPool.get()) {
        // An enemy's bullet flew under the shooter's parent; idle, it goes
        // back under its pool, and with it when the pool goes.
        if (bullet.transform().parent() != &pool->transform()) bullet.transform().SetParent(&pool->transform());
        pool->ReturnItem(bullet);
    } else {
        Engine::Destroy(bullet);
    }
}

}  // namespace GameTemplate::Gameplay
