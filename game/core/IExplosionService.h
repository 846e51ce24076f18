#pragma once
// IExplosionService: places pooled visual effects (explosions, fire puffs,
// lightning sparks, rocket effects) and removes them when their time is up.
// The scene's explosion service implements it; gameplay components that
// only start effects depend on this contract alone.

#include <functional>

#include "engine/core/Math.h"
#include "game/records/ExplosionType.h"

namespace GameTemplate::Scripts::Utility {

class IExplosionService {
public:
    virtual ~IExplosionService() = default;

    // Shows the effect of `explosionType` at `position` for `duration`
    // seconds of game time (0 or less: the effect's own particle duration),
    // then calls `callback` if one is given and removes the effect.
    virtual void StartEffect(ExplosionType explosionType, Engine::Vector3 position, float duration,
                             std::function<void()> callback = {}) = 0;

protected:
    IExplosionService() = default;
    IExplosionService(const IExplosionService&) = default;
    IExplosionService& operator=(const IExplosionService&) = default;
};

}  // namespace GameTemplate::Scripts::Utility
