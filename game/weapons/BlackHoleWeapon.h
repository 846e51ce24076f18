#pragma once
// BlackHoleWeapon: the player's extra weapon that fires rockets which open
// black holes (see Rocket and BlackHole). It fires while its object is
// active; the player's controller switches it on.
//
// The first rocket leaves GameData.RocketFireRate seconds of game time
// after the weapon first starts, and later ones every RocketFireRate
// seconds (rounded up to the next physics step), whether or not an enemy
// is in range; each shot reads the rate for the wait it starts, so an
// upgrade shortens the wait after the next shot.
//
// A rocket goes to the (x, y) of the nearest enemy within
// RocketMaxDistanceForShooting, unless there is none or it is closer than
// RocketSafeDistance: then to a random spot within RocketSafeDistance of
// one of the four world points (+-RocketSafeDistance, +-RocketSafeDistance),
// wherever the player is; with the arena's size these lie in its middle.
//
// The search casts a circle of the range's radius from the weapon along
// its movement of the last physics step, for the range's length, on the
// enemy layers (at most 256 candidates); a candidate counts by the 3D
// distance from the weapon to where the cast touched it (at depth 0) and
// must be strictly nearer than the range (1000 with no range set). The
// obstacle test of FindClosestEnemy(true) is not used by the weapon
// itself.
//
// GameData and the rocket pool ("RocketPool") come by injection; without
// GameData nothing happens, without a pool shots only restart the wait.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

struct BlackHoleWeaponDef {
    // Hides candidates in FindClosestEnemy(true); empty: no obstacle test.
    Engine::LayerMask obstacleLayer;
    // The possible targets.
    Engine::LayerMask enemiesLayer;
};

class BlackHoleWeapon final : public Engine::Component {
public:
    static constexpr int kMaxHits = 256;
    // The best distance to beat when no range is set.
    static constexpr float kUnlimitedDistance = 1000.0f;

    explicit BlackHoleWeapon(BlackHoleWeaponDef def);

    void Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::SceneObjectPool* rocketPool);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // The next rocket may go RocketFireRate seconds from now.
    void NextFireRate();
    // Fires one rocket now.
    void FireRocket();
    // The nearest enemy in range, or nullptr; with `shouldCheckObstacles`,
    // only one with a free line from the weapon.
    [[nodiscard]] Engine::Transform* FindClosestEnemy(bool shouldCheckObstacles);

    // The target of the rocket fired last.
    [[nodiscard]] Engine::Vector2 TargetPos() const { return _targetPos; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    [[nodiscard]] Engine::Vector2 RandomTarget() const;
    [[nodiscard]] bool IsLineFree(Engine::Vector3 target, float distance) const;

    Engine::LayerMask _obstacleLayer;
    Engine::LayerMask _enemiesLayer;
    std::array<Engine::RaycastHit2D, kMaxHits> _raycastHits;
    Engine::Vector3 _position;
    Engine::Vector3 _direction;
    Engine::Vector2 _targetPos;
    float _nextFireTime = 0.0f;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<GameTemplate::Gameplay::SceneObjectPool> _rocketPool;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
