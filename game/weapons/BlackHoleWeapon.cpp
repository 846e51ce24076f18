/*
 * Sends pooled rockets out on a timer, each to a spot chosen at the moment of firing. FixedUpdate
 * first works out the direction of movement, then fires and restarts the wait once the clock has
 * passed _nextFireTime. FireRocket asks FindClosestEnemy for a target, which casts along that
 * direction, and falls back to RandomTarget.
 */
#include "game/records/WeaponFired.h"
#include "game/weapons/BlackHoleWeapon.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/weapons/Rocket.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {
BlackHoleWeapon::BlackHoleWeapon(BlackHoleWeaponDef def)
    : _obstacleLayer(def.obstacleLayer), _enemiesLayer(def.enemiesLayer) {}

void BlackHoleWeapon::Construct(const GameData::GameData& gameData,
                                GameTemplate::Gameplay::SceneObjectPool* rocketPool) {
    _gameData = &gameData;
    _rocketPool = rocketPool;
}

void BlackHoleWeapon::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>(),
              container.TryResolve<GameTemplate::Gameplay::SceneObjectPool>("RocketPool"));
}

void BlackHoleWeapon::Start() {
    // Gives the first physics step a real point to measure movement from.
    _position = transform().position();
    NextFireRate();
}

void BlackHoleWeapon::NextFireRate() {
    if (_gameData != nullptr) _nextFireTime = Engine::Time::time() + _gameData->RocketFireRate();
}

void BlackHoleWeapon::FixedUpdate() {
    const Engine::Vector3 position = transform().position();
    // Needs the position of the previous step, so it comes before _position is overwritten. Both
    // are updated in steps without a shot too, or the direction would span the whole wait.
    _direction = (position - _position).normalized();
    _position = position;
    if (_gameData == nullptr || Engine::Time::time() <= _nextFireTime) return;
    FireRocket();
    // Counts from the current time, so a late shot shifts the later ones and none are made up in a
    // burst: with a rate of 2, a shot at 12.02 sets the next limit to 14.02.
    NextFireRate();
}

void BlackHoleWeapon::FireRocket() {
    if (_gameData == nullptr) return;
    const Engine::Vector3 position = transform().position();
    const Engine::Transform* closest = FindClosestEnemy(false);
    const float safeDistance = _gameData->RocketSafeDistance();
    // Measured to the enemy's own position, unlike the search, which uses the touched point. With
    // a safe distance of 3, an enemy at 2 gives a random target and one at exactly 3 is aimed at.
    if (closest == nullptr || Engine::Vector3::Distance(position, closest->position()) < safeDistance) {
        _targetPos = RandomTarget();
    } else {
        _targetPos = closest->position().xy();
    }
    GameTemplate::Gameplay::SceneObjectPool* pool = _rocketPool.get();
    Engine::GameObject* rocket = pool != nullptr ? pool->GetItem() : nullptr;
    // Without a rocket no event is sent, though _targetPos has already changed.
    if (rocket == nullptr) return;
    // Placed before Target is called, so the rocket is at the weapon when it receives its
    // destination.
    rocket->transform().position(position);
    if (auto* flight = rocket->GetComponent<Rocket>()) flight->Target(_targetPos);
    Events::Gameplay::WeaponFired::Notify(Events::Gameplay::WeaponKind::Rocket);
}

Engine::Vector2 BlackHoleWeapon::RandomTarget() const {
    const float safeDistance = _gameData->RocketSafeDistance();
    const Engine::Vector2 spread = Engine::Random::insideUnitCircle() * safeDistance;
    // Drawn in this order: x's side first.
    const float sideX = Engine::Random::value() > 0.5f ? safeDistance : -safeDistance;
    const float sideY = Engine::Random::value() > 0.5f ? safeDistance : -safeDistance;
    // Example: with a safe distance of 4, a spread of (1, -2) and sides +4 and -4 give (5, -6).
    return {spread.x + sideX, spread.y + sideY};
}

Engine::Transform* BlackHoleWeapon::FindClosestEnemy(bool shouldCheckObstacles) {
    if (_gameData == nullptr) return nullptr;
    const float range = _gameData->RocketMaxDistanceForShooting();
    float bestDistance = range > 0.0f ? range : kUnlimitedDistance;
    const Engine::Vector3 position = transform().position();
    const int count = Engine::Physics2D::CircleCast(position.xy(), range, _direction.xy(), range, _raycastHits,
                                                    _enemiesLayer);
    Engine::Transform* best = nullptr;
    for (int i = 0; i < count; ++i) {
        const Engine::RaycastHit2D& hit = _raycastHits[static_cast<size_t>(i)];
        Engine::Transform* candidate = hit.transform();
        if (candidate == nullptr) continue;
        // The weapon's own depth counts: at z = 3, a point 4 away in the plane is at distance 5.
        const float distance = Engine::Vector3::Distance(position, {hit.point().x, hit.point().y, 0.0f});
        if (distance >= bestDistance) continue;
        // Tested last, so a ray is cast only for a candidate that would beat the best so far.
        if (shouldCheckObstacles && !IsLineFree(candidate->position(), distance)) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

bool BlackHoleWeapon::IsLineFree(Engine::Vector3 target, float distance) const {
    if (_obstacleLayer == Engine::LayerMask{}) return true;
    const Engine::Vector2 origin = transform().position().xy();
    // The ray ends after the given distance, so obstacles farther off do not block the line.
    return !Engine::Physics2D::Raycast(origin, target.xy() - origin, distance, _obstacleLayer);
}

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
