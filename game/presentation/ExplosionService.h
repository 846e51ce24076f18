#pragma once
// ExplosionService: places pooled visual effects and removes them when their
// time is up.
//
// Each ExplosionType has its own pool ("ExplosionPool", "ExplosionSimplePool",
// "ExplosionFirePool", "LightingPool", "LaserPool", "HomingRocketEffectPool",
// injected by those identifiers). CreateEffect takes an object from the
// type's pool and places it at `position`, waits `duration` seconds of game
// time (0 or less: the duration of the object's particle effect; so a
// paused game holds it), calls `callback` if given, and destroys the object:
// effects are not given back to their pool, which makes new ones on demand.
// A type outside the enumeration fails that one routine with std::out_of_range
// ("explosionType"), which the routine scheduler logs; nothing else changes.
// Where the pool hands out nothing the wait and the callback still happen,
// so callers that undo something in the callback always get it.
//
// The pools are borrowed. Effects run as routines of this component: they
// stop, leaving their objects in place, if it is disabled or destroyed.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "game/core/IExplosionService.h"
#include "game/core/SceneObjectPool.h"
#include "game/records/ExplosionType.h"

namespace GameTemplate::Scripts::Utility {

class ExplosionService final : public Engine::Component, public IExplosionService {
public:
    using Pool = GameTemplate::Gameplay::SceneObjectPool;

    void Construct(Pool& explosionPool, Pool& explosionSimplePool, Pool& explosionFirePool, Pool& lightingPool,
                   Pool& laserPool, Pool& homingRocketEffectPool);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Starts CreateEffect on this service.
    void StartEffect(ExplosionType explosionType, Engine::Vector3 position, float duration,
                     std::function<void()> callback = {}) override;
    // The effect's routine, for callers that start it on this service
    // themselves (StartRoutine(service, service.CreateEffect(...))).
    [[nodiscard]] Engine::Routine CreateEffect(ExplosionType explosionType, Engine::Vector3 position, float duration,
                                               std::function<void()> callback = {});

private:
    // std::out_of_range for a value outside the enumeration.
    [[nodiscard]] Pool* PoolOf(ExplosionType explosionType) const;

    Engine::WeakRef<Pool> _explosionPool;
    Engine::WeakRef<Pool> _explosionSimplePool;
    Engine::WeakRef<Pool> _explosionFirePool;
    Engine::WeakRef<Pool> _lightingPool;
    Engine::WeakRef<Pool> _laserPool;
    Engine::WeakRef<Pool> _homingRocketEffectPool;
};

}  // namespace GameTemplate::Scripts::Utility
