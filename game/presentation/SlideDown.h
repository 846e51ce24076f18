#pragma once
// SlideDown: the one motion of the sliding scenery: `transform` goes down
// by `unitsPerSecond` times this frame's game time. No wrap, no stop.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace GameTemplate::Scripts::Utility {

inline void SlideDown(Engine::Transform& transform, float unitsPerSecond) {
    transform.Translate(Engine::Vector3{0.0f, -1.0f, 0.0f} * (unitsPerSecond * Engine::Time::deltaTime()));
}

}  // namespace GameTemplate::Scripts::Utility
