#include "engine/physics/Physics2D.h"

#include <array>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/SceneQueries.h"

namespace Engine {

Vector2 Physics2D::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics2D::gravity(Vector2 value) { PhysicsWorld::Current().gravity(value); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

int Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                          std::span<RaycastHit2D> results, LayerMask layerMask) {
    return PhysicsWorld::Current().queries().CircleCast(origin, radius, direction, distance, results, layerMask);
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                       LayerMask layerMask) {
    return PhysicsWorld::Current().queries().Raycast(origin, direction, distance, results, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layerMask) {
    // With one slot the buffer form keeps the nearest hit; if nothing is hit, the default entry is
    // returned and converts to false.
    std::array<RaycastHit2D, 1> hit;
    Raycast(origin, direction, distance, hit, layerMask);
    return hit[0];
}

int Physics2D::OverlapCircleAll(Vector2 point, float radius, std::span<WeakRef<Collider2D>> results,
                                LayerMask layerMask) {
    return PhysicsWorld::Current().queries().OverlapCircle(point, radius, results, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask layerMask) {
    // An untouched WeakRef is empty, so finding nothing yields nullptr. The result is a plain
    // pointer that does not keep the collider alive.
    std::array<WeakRef<Collider2D>, 1> found;
    OverlapCircleAll(point, radius, found, layerMask);
    return found[0].get();
}

int Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB, std::span<WeakRef<Collider2D>> results,
                              LayerMask layerMask) {
    return PhysicsWorld::Current().queries().OverlapArea(pointA, pointB, results, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
    return PhysicsWorld::Current().queries().OverlapPoint(point, layerMask);
}

// Call it after moving transforms when a query must see the new positions before the next physics
// step.
void Physics2D::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

}  // namespace Engine
