/*
 * Turns the shooter's movement and surroundings into shots. SetData and the injected GameData
 * supply the range, target layers and bullet damage that the physics step reads. When the gun is
 * ready, FixedUpdate derives the movement direction, runs SelectEnemy with and, if that finds
 * none, without the obstacle test, then fires at the result. The position and the marked target
 * carry over to later aimings.
 */
#include "game/weapons/AimingBehaviour.h"

#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/core/units/IDamageable.h"

namespace GameTemplate::Gameplay {
AimingBehaviour::AimingBehaviour(AimingBehaviourDef def)
    : _fireBehaviour(def.fireBehaviour), _obstacleLayer(def.obstacleLayer) {}

void AimingBehaviour::Construct(const Scripts::GameData::GameData& gameData) { _gameData = &gameData; }

void AimingBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>());
}

void AimingBehaviour::SetData(float maxDistanceForShooting, Engine::LayerMask enemiesLayer) {
    _maxDistanceForShooting = maxDistanceForShooting;
    _enemiesLayer = enemiesLayer;
}

// Seeds the movement origin, so the first direction is measured from where the shooter woke.
void AimingBehaviour::Awake() { _position = transform().position(); }

void AimingBehaviour::FixedUpdate() {
    FireBehaviour* gun = _fireBehaviour.get();
    // Returning here leaves _position untouched, so the next direction spans all movement since
    // the last aiming, not just one physics step.
    if (gun == nullptr || !gun->CanShoot()) return;

    const Engine::Vector3 position = transform().position();
    _direction = (position - _position).normalized();
    _position = position;

    _enemy = SelectEnemy(true);
    if (!_enemy) _enemy = SelectEnemy(false);
    Engine::GameObject* enemy = _enemy.get();
    if (enemy == nullptr) return;

    const Engine::Vector3 shotDirection = (enemy->transform().position() - position).normalized();
    _lastShotEnemy = nullptr;
    // Judged before firing: 3 hit points against a bullet damage of 3 mark the enemy, 4 do not.
    if (IsBulletDamageSufficient(*enemy)) _lastShotEnemy = enemy;
    gun->Shoot(shotDirection);
}

Engine::GameObject* AimingBehaviour::SelectEnemy(bool shouldCheckObstacles) {
    float bestDistance = _maxDistanceForShooting > 0.0f ? _maxDistanceForShooting : kUnlimitedDistance;
    const Engine::Vector3 position = transform().position();
    const int count = Engine::Physics2D::CircleCast(position.xy(), _maxDistanceForShooting, _direction.xy(),
                                                    _maxDistanceForShooting, _raycastHits, _enemiesLayer);
    Engine::GameObject* best = nullptr;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* candidate = _raycastHits[static_cast<size_t>(i)].gameObject();
        if (candidate == nullptr || _lastShotEnemy == candidate) continue;
        const Engine::Vector3 target = candidate->transform().position();
        const float distance = Engine::Vector3::Distance(position, target);
        // Comes before the obstacle ray, so rays are spent only on candidates that would win. With
        // range 10 and distances 7, 8 and 5, the second casts no ray.
        if (distance >= bestDistance) continue;
        if (shouldCheckObstacles && !IsLineOfFireFree(target, distance)) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

bool AimingBehaviour::IsLineOfFireFree(Engine::Vector3 target, float distance) const {
    if (_obstacleLayer == Engine::LayerMask{}) return true;
    const Engine::Vector3 position = transform().position();
    const Engine::Vector2 towards = (target - position).normalized().xy();
    return !Engine::Physics2D::Raycast(position.xy(), towards, distance, _obstacleLayer);
}

bool AimingBehaviour::IsBulletDamageSufficient(const Engine::GameObject& target) const {
    const auto* damageable = target.GetComponent<IDamageable>();
    // Without hit points or configuration no kill can be predicted, so the target stays
    // selectable.
    if (damageable == nullptr || _gameData == nullptr) return false;
    return damageable->GetHp() <= _gameData->EnemiesData().ShootingData().BulletDamage();
}

}  // namespace GameTemplate::Gameplay
