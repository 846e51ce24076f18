#pragma once
// AimingBehaviour: a gun's targeting. Each physics step in which its gun
// may fire, it picks the nearest target in range and fires at it.
//
// Candidates are the colliders on the target layers that a circle of the
// range's radius, cast from the shooter along its own movement of the last
// step for the range's length, returns (at most 256, nearest along the cast
// first). A candidate must lie strictly closer than the range in 3D, depth
// included (with no range set: closer than 1000, while the cast then only
// finds what overlaps the shooter's own point). Among them the strictly
// nearest wins, and of equal distances the one the cast returned first.
// Targets with a free line of fire (a ray on the obstacle layers from the
// shooter towards the target, for the 3D distance, hits nothing) come
// first; only when every candidate is hidden is the nearest hidden one
// taken. The shot goes straight at the target, depth included.
//
// A target that the shot is expected to kill (its hit points are at most
// the enemies' configured bullet damage, GameData.EnemiesData.ShootingData)
// is skipped by the next aiming, so that consecutive shots do not pile onto
// an enemy the bullet in flight will finish.
//
// The gun is a borrowed reference to a FireBehaviour; without one nothing
// happens. GameData comes by injection; SetData gives range and target
// layers (PlayerBehaviour.Initialize for the player, the enemy's behaviour
// for shooting enemies).

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/data/GameData.h"
#include "game/player/IAiming.h"
#include "game/weapons/FireBehaviour.h"

namespace GameTemplate::Gameplay {

struct AimingBehaviourDef {
    FireBehaviour* fireBehaviour = nullptr;
    // Layers that block the line of fire; empty: no obstacle test.
    Engine::LayerMask obstacleLayer;
};

class AimingBehaviour final : public Engine::Component, public IAiming {
public:
    static constexpr int kMaxCandidates = 256;
    // The best distance to beat when no range is set.
    static constexpr float kUnlimitedDistance = 1000.0f;

    explicit AimingBehaviour(AimingBehaviourDef def);

    void Construct(const Scripts::GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    void SetData(float maxDistanceForShooting, Engine::LayerMask enemiesLayer) override;

    [[nodiscard]] float MaxDistanceForShooting() const { return _maxDistanceForShooting; }
    [[nodiscard]] Engine::LayerMask EnemiesLayer() const { return _enemiesLayer; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    [[nodiscard]] Engine::GameObject* SelectEnemy(bool shouldCheckObstacles);
    [[nodiscard]] bool IsLineOfFireFree(Engine::Vector3 target, float distance) const;
    [[nodiscard]] bool IsBulletDamageSufficient(const Engine::GameObject& target) const;

    Engine::WeakRef<FireBehaviour> _fireBehaviour;
    Engine::LayerMask _obstacleLayer;
    float _maxDistanceForShooting = 0.0f;
    Engine::LayerMask _enemiesLayer;
    std::array<Engine::RaycastHit2D, kMaxCandidates> _raycastHits;
    Engine::Vector3 _position;
    Engine::Vector3 _direction;
    Engine::WeakRef<Engine::GameObject> _enemy;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Engine::GameObject> _lastShotEnemy;
};

}  // namespace GameTemplate::Gameplay
