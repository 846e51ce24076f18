#pragma once
// Collision2D: what a collision notification tells its receiver.
//
// Seen from the receiving side: collider() is the collider that was met,
// otherCollider() the receiver's own. Handed out for the length of the call;
// keep WeakRefs, not the record, beyond it.

#include <array>
#include <span>

#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    // Unit normal pointing from the collider met towards the receiver's own.
    Vector2 normal;
};

struct Collision2D {
    static constexpr int kMaxContacts = 2;

    Collision2D(Collider2D& collider, Collider2D& otherCollider, std::span<const ContactPoint2D> contacts,
                Vector2 relativeVelocity);

    [[nodiscard]] Collider2D& collider() const { return *m_collider; }
    [[nodiscard]] Collider2D& otherCollider() const { return *m_otherCollider; }
    // The bodies of collider() and otherCollider(); nullptr for a collider
    // without one.
    [[nodiscard]] Rigidbody2D* rigidbody() const;
    [[nodiscard]] Rigidbody2D* otherRigidbody() const;
    // The object and transform of collider().
    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;

    // The touching points when the contact began; none on exit.
    [[nodiscard]] int contactCount() const { return m_contactCount; }
    [[nodiscard]] std::span<const ContactPoint2D> contacts() const {
        return {m_contacts.data(), static_cast<size_t>(m_contactCount)};
    }
    // Velocity of collider()'s body relative to the receiver's, at the first
    // contact point (at the receiver's centre without one).
    [[nodiscard]] Vector2 relativeVelocity() const { return m_relativeVelocity; }

private:
    Collider2D* m_collider;
    Collider2D* m_otherCollider;
    std::array<ContactPoint2D, kMaxContacts> m_contacts{};
    int m_contactCount = 0;
    Vector2 m_relativeVelocity;
};

}  // namespace Engine
