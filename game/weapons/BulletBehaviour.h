#pragma once
// BulletBehaviour: one bullet's flight, from Launch until it hits something
// or has flown its maximum distance.
//
// Launch hands the speed and direction to the bullet's mover and remembers
// the launch point. Every physics step in which more than the check
// interval has passed since the last check, the bullet looks ahead: a
// circle of its collider's (world) radius is cast along its direction for
// two physics steps of flight, against the bullet's layers plus its
// obstacle layers when GameData.PlayerBulletsBlocksCollision is on. The
// first thing in the way gets HitCallback and the bullet finishes at the
// contact point (depth 0); with nothing in the way, a bullet at or beyond
// its maximum distance finishes where it is. Finishing shows the
// ExplosionFire effect and calls NeedToDisableCallback, which takes the
// bullet away.
//
// A check interval longer than a physics step leaves gaps between the
// checks that a fast bullet can fly through; templates that must not miss
// set it to 0 (a check every step, each covering the next two).
//
// GameData and the explosion service come by injection (without GameData
// the obstacle layers are never added and no effect is shown). The mover is
// a borrowed part of the bullet's object, the collider is taken from the
// object at Start. The last check time carries over between lives of a
// pooled bullet.

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/IDirectionable.h"
#include "game/core/IExplosionService.h"
#include "game/core/data/GameData.h"
#include "game/weapons/BulletData.h"
#include "game/weapons/MovementBehaviour.h"

namespace GameTemplate::Gameplay {

struct BulletBehaviourDef {
    // Blocks the bullet when GameData.PlayerBulletsBlocksCollision is on.
    Engine::LayerMask obstaclesMask;
    MovementBehaviour* movementBehaviour = nullptr;
    // Seconds of game time between two hit checks.
    float checkInterval = 0.1f;
};

class BulletBehaviour final : public Engine::Component, public Scripts::Utility::IDirectionable {
public:
    explicit BulletBehaviour(BulletBehaviourDef def);

    void Construct(const Scripts::GameData::GameData& gameData, Scripts::Utility::IExplosionService* explosionService);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Starts a flight from the current position with a copy of `bulletData`.
    void Launch(const Gameplay::BulletData& bulletData);

    [[nodiscard]] Gameplay::BulletData BulletData() const { return _bulletData; }
    // The flight direction's (x, y).
    [[nodiscard]] Engine::Vector2 GetDirection() override { return _bulletData.Direction.xy(); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    static constexpr int kMaxHits = 2;

    // True when the bullet hit something (and is finished).
    bool CheckHit();
    void CheckDistance();
    void Finish(Engine::Vector3 point);

    Engine::LayerMask _obstaclesMask;
    Engine::WeakRef<MovementBehaviour> _movementBehaviour;
    float _checkInterval;
    Gameplay::BulletData _bulletData;
    std::array<Engine::RaycastHit2D, kMaxHits> _raycastHits;
    Engine::WeakRef<Engine::CircleCollider2D> _circleCollider;
    Engine::Vector3 _startPosition;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Scripts::Utility::IExplosionService> _explosionService;
    float _lastCheckTime = 0.0f;
};

}  // namespace GameTemplate::Gameplay
