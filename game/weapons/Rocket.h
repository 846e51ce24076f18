#pragma once
// Rocket: the black-hole weapon's shot. It flies straight to a fixed point
// (it does not follow an enemy) at GameData.RocketSpeed, at depth 0, and
// there opens a black hole from its pool, shows the ExplosionFire effect
// for ExplosionFireDuration and destroys its own object: rockets and holes
// never go back to their pools.
//
// Arrival is within 0.1 of the target in x and y. GameData, the black-hole
// pool ("BlackHolePool") and the explosion service come by injection;
// without GameData the rocket stays where it is, without a pool or a
// service it arrives without a hole or without an effect. The firing
// weapon sets Target right after taking the rocket from its pool.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/IDirectionable.h"
#include "game/core/IExplosionService.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

class Rocket final : public Engine::Component, public Utility::IDirectionable {
public:
    // Distance to the target, in x and y, at which the rocket has arrived.
    static constexpr float kArrivalDistance = 0.1f;

    Rocket() = default;

    void Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::SceneObjectPool* blackHolePool,
                   Utility::IExplosionService* explosionService);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] Engine::Vector2 Target() const { return _targetPos; }
    void Target(Engine::Vector2 value) { _targetPos = value; }

    // Opens a black hole where the rocket is.
    void CreateBlackHole();
    // Shows the rocket's burst at `point` and destroys the rocket.
    void ExplosionFireEffect(Engine::Vector3 point);

    // From the rocket to its target in (x, y), not normalised.
    [[nodiscard]] Engine::Vector2 GetDirection() override;

protected:
    void Update() override;

private:
    Engine::Vector2 _targetPos;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<GameTemplate::Gameplay::SceneObjectPool> _blackHolePool;
    Engine::WeakRef<Utility::IExplosionService> _explosionService;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
