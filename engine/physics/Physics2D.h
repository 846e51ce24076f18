#pragma once
// Physics2D: queries and settings of the current runtime's physics world.
//
// Queries write into buffers the caller owns and keeps (results are weak:
// see RaycastHit2D) and return how many entries they wrote. Results are
// ordered by distance, one per collider; a full buffer keeps the nearest.
// Distances are measured along the cast from the origin; a cast that starts
// inside or overlapping a collider hits it at distance 0. Directions need
// not be unit length; a zero direction casts nowhere (only what the start
// touches is hit). Casts longer than 100000 units (or infinite) are cut
// there. Triggers are hit like solid colliders; the layer mask selects by
// each collider's object layer. Queries see the bodies as the last physics
// step, transform sync or Rigidbody2D.position left them.
//
// Main thread only; may be called from any hook and contact handler.

#include <limits>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

namespace Engine {

class Collider2D;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics2D() = delete;

    // Default (0, -9.81).
    [[nodiscard]] static Vector2 gravity();
    static void gravity(Vector2 value);

    // See PhysicsWorld::IgnoreLayerCollision: effective at once, also for
    // existing contacts; std::out_of_range outside 0..31.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Sweeps a circle of `radius` from `origin` along `direction`.
    static int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                          std::span<RaycastHit2D> results, LayerMask layerMask = LayerMask::Everything());
    static int Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                       LayerMask layerMask = LayerMask::Everything());
    // The nearest hit of a ray; converts to false when nothing is hit.
    [[nodiscard]] static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              LayerMask layerMask = LayerMask::Everything());

    // Colliders whose shape (not just its bounding box) overlaps the circle,
    // nearest surface first (0 for those containing the point).
    static int OverlapCircleAll(Vector2 point, float radius, std::span<WeakRef<Collider2D>> results,
                                LayerMask layerMask = LayerMask::Everything());
    // The nearest of them, or nullptr.
    [[nodiscard]] static Collider2D* OverlapCircle(Vector2 point, float radius,
                                                   LayerMask layerMask = LayerMask::Everything());
    // Colliders whose shape overlaps the rectangle with corners `pointA` and
    // `pointB` (in any order), nearest to its centre first. Box2D's float
    // arithmetic keeps the answer sound for rectangles up to about 10,000
    // units across.
    static int OverlapAreaAll(Vector2 pointA, Vector2 pointB, std::span<WeakRef<Collider2D>> results,
                              LayerMask layerMask = LayerMask::Everything());
    // A collider containing the point, or nullptr.
    [[nodiscard]] static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = LayerMask::Everything());

    // Carries transforms moved since the last step over to the bodies now.
    static void SyncTransforms();
};

}  // namespace Engine
