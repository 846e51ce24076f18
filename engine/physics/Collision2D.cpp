/*
 * Stores one contact as pointers to both colliders plus a copy of the contact points, so the
 * caller's span need not outlive the constructor.
 */
#include "engine/physics/Collision2D.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"

namespace Engine {

Collision2D::Collision2D(Collider2D& collider, Collider2D& otherCollider, std::span<const ContactPoint2D> contacts,
                         Vector2 relativeVelocity)
    : m_collider(&collider), m_otherCollider(&otherCollider), m_relativeVelocity(relativeVelocity) {
    // Three points given keep the first two; an empty span gives a count of 0.
    m_contactCount = static_cast<int>(std::min(contacts.size(), m_contacts.size()));
    std::copy_n(contacts.begin(), m_contactCount, m_contacts.begin());
}

// Looked up at each call, so it follows later attachment changes.
Rigidbody2D* Collision2D::rigidbody() const { return m_collider->attachedRigidbody(); }

Rigidbody2D* Collision2D::otherRigidbody() const { return m_otherCollider->attachedRigidbody(); }

GameObject& Collision2D::gameObject() const { return m_collider->gameObject(); }

Transform& Collision2D::transform() const { return m_collider->transform(); }

}  // namespace Engine
