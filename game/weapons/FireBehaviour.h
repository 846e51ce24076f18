#pragma once
// FireBehaviour: a gun's trigger. It owns the cooldown and the bullet
// numbers, takes a bullet from its pool, launches it, and deals the damage
// when the bullet reports a hit.
//
// At injection it takes the shooting data of its unit type (the player's or
// the enemies') from GameData: bullet speed and damage, and the cooldown
// (the boss's cooldown for a boss). The numbers then live here for the
// life of the gun and may be raised (the player's level-ups and machine-gun
// skill); they are never written back. The cooldown timer starts expired
// and runs down with scaled game time every frame.
//
// Shoot(direction) takes an object from the pool and places it at the
// start point. An object with a BulletBehaviour is launched along
// `direction` with the gun's current speed, the shooting data's layers and
// maximum distance; an enemy's bullet first moves under the shooter's
// parent, so that it does not follow the shooter. Any other object is a
// boss's physical shot: it appears beside the shooter at a random angle and
// gets one push of GameData.BossData.BossShootForce away from it. Either
// way the cooldown starts again.
//
// A hit deals the current BulletDamage to the hit object's IDamageable,
// with the bullet's direction as the push; a finished bullet goes back to
// the pool, under the pool's transform again. A bullet still in flight when its gun (or the pool) is gone is
// destroyed when it finishes, and its hit deals nothing.
//
// The pool and the start point are borrowed scene references; without a
// start point (or once it is gone) bullets appear at the gun's own object,
// without a pool Shoot only restarts the cooldown. GameData comes by
// injection; before it, the numbers are all 0.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"
#include "game/core/data/ShootingData.h"
#include "game/player/IUpgradableGun.h"
#include "game/records/UnitType.h"

namespace GameTemplate::Gameplay {

struct FireBehaviourDef {
    bool isBoss = false;
    Scripts::GameData::UnitType unitType = Scripts::GameData::UnitType::Player;
    SceneObjectPool* sceneObjectPool = nullptr;
    // Where bullets appear; nullptr: the gun's own object.
    Engine::Transform* startPoint = nullptr;
};

class FireBehaviour final : public Engine::Component, public IUpgradableGun {
public:
    explicit FireBehaviour(FireBehaviourDef def);

    void Construct(const Scripts::GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Fires one bullet along `direction` (3D, normally unit length) and
    // restarts the cooldown. Callers check CanShoot first.
    void Shoot(Engine::Vector3 direction);
    // The bullet callbacks: damage to what a bullet hit, and the bullet's
    // return to the pool.
    void OnBulletHit(Engine::GameObject& hit, Engine::Vector2 direction);
    void OnNeedToDisableBullet(Engine::GameObject& bullet);

    [[nodiscard]] float BulletSpeed() const override { return _bulletSpeed; }
    void BulletSpeed(float value) override { _bulletSpeed = value; }
    [[nodiscard]] float BulletDamage() const override { return _bulletDamage; }
    void BulletDamage(float value) override { _bulletDamage = value; }
    [[nodiscard]] float FireCooldown() const override { return _fireCooldown; }
    void FireCooldown(float value) override { _fireCooldown = value; }

    [[nodiscard]] Scripts::GameData::UnitType UnitType() const { return _unitType; }
    // The cooldown has run out.
    [[nodiscard]] bool CanShoot() const { return _cooldownTimer <= 0.0f; }

protected:
    void Update() override;

private:
    void LaunchPhysicalShot(Engine::GameObject& shot);

    bool _isBoss;
    Scripts::GameData::UnitType _unitType;
    Engine::WeakRef<SceneObjectPool> _sceneObjectPool;
    Engine::WeakRef<Engine::GameObject> _startPoint;
    const Scripts::GameData::GameData* _gameData = nullptr;
    float _cooldownTimer = 0.0f;
    Scripts::GameData::ShootingData _shootingData;
    float _bulletSpeed = 0.0f;
    float _fireCooldown = 0.0f;
    float _bulletDamage = 0.0f;
};

}  // namespace GameTemplate::Gameplay
