#pragma once
// BarrierProjection: the pass after each step that puts dynamic bodies back
// on the barriers' faces (see Barrier2D).

#include <span>

#include "engine/core/Math.h"
#include "engine/physics/LayerCollisionMatrix.h"

class b2Body;

namespace Engine::detail {

// A barrier's surface in the step: bodies whose solid fixtures collide with
// `layer` are kept where Dot(normal, point) >= offset.
struct BarrierLine {
    Vector2 normal;
    float offset = 0.0f;
    int layer = 0;
};

// Moves an awake dynamic body back onto every line its solid fixtures reach
// past (measured to the shapes themselves, not Box2D's skin around
// polygons, so a body resting against a wall is left alone) and takes away
// its velocity into those lines. Other bodies are left as they are.
void ProjectOntoBarriers(b2Body& body, std::span<const BarrierLine> lines, const LayerCollisionMatrix& layers);

}  // namespace Engine::detail
