#pragma once
// RaycastHit2D: one result of a ray or circle cast.
//
// A hit refers to its collider weakly: buffers of hits are kept by their
// owners from step to step, and a hit whose collider has been deleted since
// reads as no hit (collider() is nullptr, the hit converts to false).

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class RaycastHit2D {
public:
    RaycastHit2D() = default;
    RaycastHit2D(Collider2D& collider, Vector2 point, Vector2 normal, float distance, float fraction);

    [[nodiscard]] Collider2D* collider() const { return m_collider.get(); }
    // The collider's body, object and transform; nullptr without a collider.
    [[nodiscard]] Rigidbody2D* rigidbody() const;
    [[nodiscard]] GameObject* gameObject() const;
    [[nodiscard]] Transform* transform() const;

    // Where the cast touched the collider, and the collider's surface normal
    // there (pointing back towards the cast). A cast that starts overlapping
    // the collider reports distance 0, fraction 0 and the surface point
    // nearest to the origin with the normal from it towards the origin; one
    // that starts inside reports the origin and the reverse of the cast
    // direction.
    [[nodiscard]] Vector2 point() const { return m_point; }
    [[nodiscard]] Vector2 normal() const { return m_normal; }
    // Distance travelled along the cast, and that distance as a fraction of
    // the requested one.
    [[nodiscard]] float distance() const { return m_distance; }
    [[nodiscard]] float fraction() const { return m_fraction; }

    explicit operator bool() const { return collider() != nullptr; }

private:
    WeakRef<Collider2D> m_collider;
    Vector2 m_point;
    Vector2 m_normal;
    float m_distance = 0.0f;
    float m_fraction = 0.0f;
};

}  // namespace Engine
