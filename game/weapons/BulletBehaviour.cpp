/*
 * Watches one bullet in flight and ends it on a hit or at its range; moving it is left to the
 * mover. Launch stores the flight's data, and FixedUpdate then runs CheckHit at intervals, with
 * CheckDistance only if nothing was hit. Both end the flight through Finish, which shows the
 * effect and hands the bullet back.
 */
#include "game/weapons/BulletBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"

namespace GameTemplate::Gameplay {

BulletBehaviour::BulletBehaviour(BulletBehaviourDef def)
    : _obstaclesMask(def.obstaclesMask), _movementBehaviour(def.movementBehaviour), _checkInterval(def.checkInterval) {}

void BulletBehaviour::Construct(const Scripts::GameData::GameData& gameData,
                                Scripts::Utility::IExplosionService* explosionService) {
    _gameData = &gameData;
    _explosionService = explosionService;
}

void BulletBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>(),
              container.TryResolve<Scripts::Utility::IExplosionService>());
}

void BulletBehaviour::Launch(const Gameplay::BulletData& bulletData) {
    _bulletData = bulletData;
    if (MovementBehaviour* mover = _movementBehaviour.get()) {
        mover->UpdateSpeed(_bulletData.Speed);
        mover->UpdateDirection(_bulletData.Direction);
    }
    // The bullet must already be in place when Launch is called, since its range is measured from
    // here.
    _startPosition = transform().position();
}

void BulletBehaviour::Start() { _circleCollider = GetComponent<Engine::CircleCollider2D>(); }

void BulletBehaviour::FixedUpdate() {
    const float now = Engine::Time::time();
    // The comparison is strict: with an interval of 0.25 and steps of 0.125, a check at 1.0 is
    // followed by one at 1.375, not 1.25.
    if (now - _lastCheckTime <= _checkInterval) return;
    _lastCheckTime = now;
    // After a hit the bullet has been finished, and a distance check could finish it a second
    // time.
    if (!CheckHit()) CheckDistance();
}

bool BulletBehaviour::CheckHit() {
    // Stays 0 without a circle collider, which thins the cast to a line.
    float radius = 0.0f;
    if (const Engine::CircleCollider2D* collider = _circleCollider.get()) {
        // The size the physics gives the collider.
        const Engine::Vector3 scale = collider->transform().lossyScale();
        // The larger axis counts and the sign does not: radius 0.5 at scale (2, -3) gives 1.5.
        radius = collider->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    }
    Engine::LayerMask mask = _bulletData.LayerMask;
    if (_gameData != nullptr && _gameData->PlayerBulletsBlocksCollision()) mask = mask | _obstaclesMask;

    const Engine::Vector2 direction = _bulletData.Direction.xy();
    // At speed 10 and a step of 0.02 this is 0.4 units.
    const float lookAhead = 2.0f * Engine::Time::fixedDeltaTime() * _bulletData.Speed;
    const int count =
        Engine::Physics2D::CircleCast(transform().position().xy(), radius, direction, lookAhead, _raycastHits, mask);
    if (count == 0) return false;
    const Engine::RaycastHit2D& first = _raycastHits[0];
    Engine::GameObject* hit = first.gameObject();
    if (hit == nullptr) return false;
    // Read before the callback, which may take the hit object away.
    const Engine::Vector2 contact = first.point();
    if (_bulletData.HitCallback) _bulletData.HitCallback(*hit, direction);
    Finish({contact.x, contact.y, 0.0f});
    return true;
}

void BulletBehaviour::CheckDistance() {
    if (Engine::Vector3::Distance(_startPosition, transform().position()) >= _bulletData.MaxDistance) {
        Finish(transform().position());
    }
}

void BulletBehaviour::Finish(Engine::Vector3 point) {
    Scripts::Utility::IExplosionService* effects = _explosionService.get();
    if (effects != nullptr && _gameData != nullptr) {
        effects->StartEffect(Scripts::Utility::ExplosionType::ExplosionFire, point, _gameData->ExplosionFireDuration());
    }
    // Comes last because the callback may deactivate the bullet or return it to its pool; the
    // bullet's data is not read after it.
    if (_bulletData.NeedToDisableCallback) _bulletData.NeedToDisableCallback(gameObject());
}

}  // namespace GameTemplate::Gameplay
