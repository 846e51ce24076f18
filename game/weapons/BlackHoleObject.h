#pragma once
// BlackHoleObject: what a black hole remembers of one body it holds. A plain
// value record; the hole keeps one per body in its own list.

#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

struct BlackHoleObject {
    // The body caught; reads as null once the body is destroyed.
    Engine::WeakRef<Engine::Rigidbody2D> Body;
    // The body's gravity scale before any hole caught it.
    float GravityScale = 0.0f;
    // Seconds until the body may be damaged again; 0 or less: at once, when
    // it is at the centre.
    float Timer = 0.0f;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
