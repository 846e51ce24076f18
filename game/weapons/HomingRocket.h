#pragma once
// HomingRocket: one rocket of the homing volley. Each frame it flies
// towards its target's current (x, y) at GameData.HomingRocketSpeed, at
// depth 0, and on arrival (within 0.1 in x and y) deals HomingRocketDamage
// to the target's IDamageable (if any, with no push) and bursts at the
// target. It bursts where it is, without damage, when its target has been
// destroyed or it never got one, and when it enters a trigger contact with
// a collider on its obstacle layers. Bursting shows the HomingRocket effect
// for ExplosionFireDuration and destroys the rocket's object (rockets never
// go back to their pool); a rocket bursts once.
//
// An enemy that died and went back to its pool still exists: a rocket
// chasing it flies on to where that object is. GameData and the explosion
// service come by injection; without GameData the rocket does not move and
// shows no effect. The target is held weakly.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "game/core/IDirectionable.h"
#include "game/core/IExplosionService.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

struct HomingRocketDef {
    // What a rocket bursts on without damage.
    Engine::LayerMask obstaclesLayerMask;
};

class HomingRocket final : public Engine::Component, public Utility::IDirectionable {
public:
    // Distance to the target, in x and y, at which the rocket has arrived.
    static constexpr float kArrivalDistance = 0.1f;

    explicit HomingRocket(HomingRocketDef def);

    void Construct(const GameData::GameData& gameData, Utility::IExplosionService* explosionService);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    void SetTarget(Engine::Transform& newTarget);
    // Shows the burst at `point` and destroys the rocket.
    void ExplosionFireEffect(Engine::Vector3 point);

    // From the rocket to its target in (x, y), not normalised; zero without
    // a target.
    [[nodiscard]] Engine::Vector2 GetDirection() override;

protected:
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Engine::LayerMask _obstaclesLayerMask;
    Engine::WeakRef<Engine::GameObject> _target;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Utility::IExplosionService> _explosionService;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
