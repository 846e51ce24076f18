/*
 * Builds the result of a cast and derives body, object and transform from the weakly held collider
 * on each call, so a collider deleted meanwhile gives nullptr.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Collider2D.h"

namespace Engine {

RaycastHit2D::RaycastHit2D(Collider2D& collider, Vector2 point, Vector2 normal, float distance, float fraction)
    : m_collider(collider), m_point(point), m_normal(normal), m_distance(distance), m_fraction(fraction) {}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    const Collider2D* hit = collider();
    // A live collider without an attached body gives nullptr too.
    return hit ? hit->attachedRigidbody() : nullptr;
}

GameObject* RaycastHit2D::gameObject() const {
    const Collider2D* hit = collider();
    return hit ? &hit->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    const Collider2D* hit = collider();
    return hit ? &hit->transform() : nullptr;
}

}  // namespace Engine
