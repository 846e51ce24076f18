#pragma once
// Finds the trigger overlaps Box2D leaves out: it only makes contacts where
// a dynamic body takes part, while a trigger on a kinematic body (a bullet or
// rocket moved by the game) must still notice static and kinematic colliders.
// Runs after each step; feeds the tracker's scan.

#include <box2d/b2_world.h>

#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/detail/ContactTracker.h"

namespace Engine::detail {

void ScanKinematicTriggers(const b2World& world, const LayerCollisionMatrix& layers, ContactTracker& tracker);

}  // namespace Engine::detail
