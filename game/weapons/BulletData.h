#pragma once
// BulletData: what a gun tells a bullet when it launches it. A plain value
// record, copied on assignment; the bullet keeps its own copy for its flight.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace GameTemplate::Gameplay {

struct BulletData {
    // The layers the bullet can hit.
    Engine::LayerMask LayerMask;
    // World units per second, scaled by the length of the (x, y) part of
    // Direction.
    float Speed = 0.0f;
    // Distance from the launch point at which the bullet stops.
    float MaxDistance = 0.0f;
    // Called once, with the object hit and the flight direction, when the
    // bullet hits something. It may deactivate or return the hit object.
    std::function<void(Engine::GameObject& hit, Engine::Vector2 direction)> HitCallback;
    // Called once, with the bullet's object, when the bullet is finished; it
    // takes the bullet away (back to its pool).
    std::function<void(Engine::GameObject& bullet)> NeedToDisableCallback;
    // The flight direction; only x and y move the bullet.
    Engine::Vector3 Direction;
};

}  // namespace GameTemplate::Gameplay
