#include "engine/physics/detail/ContactDelivery.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine::detail {
namespace {

// The components of the collider's object and of its body's object that may
// want the event.
void CollectReceivers(const Collider2D& collider, const ContactEvent& event,
                      std::vector<WeakRef<Component>>& receivers) {
    receivers.clear();
    const bool trigger = event.kind == ContactKind::Trigger;
    const auto collect = [&](const GameObject& object) {
        for (const auto& component : object.components()) {
            if (ComponentDispatch::MayWantContact(*component, trigger, event.entered)) receivers.emplace_back(*component);
        }
    };
    collect(collider.gameObject());
    const Rigidbody2D* body = collider.attachedRigidbody();
    if (body != nullptr && &body->gameObject() != &collider.gameObject()) collect(body->gameObject());
}

void Dispatch(Component& receiver, const ContactEvent& event, Collider2D& own, Collider2D& other, bool seenFromSecond) {
    if (event.kind == ContactKind::Trigger) {
        if (event.entered) {
            ComponentDispatch::TriggerEnter(receiver, other);
        } else {
            ComponentDispatch::TriggerExit(receiver, other);
        }
        return;
    }
    // A copy, because the event is shared by both sides and all receivers; a normal of (0, 1)
    // becomes (0, -1) only for the second side. Slots past pointCount are flipped too, but the
    // span leaves them out.
    std::array<ContactPoint2D, Collision2D::kMaxContacts> points = event.points;
    for (ContactPoint2D& point : points) {
        if (seenFromSecond) point.normal = -point.normal;
    }
    const Collision2D collision(other, own, std::span(points.data(), static_cast<size_t>(event.pointCount)),
                                seenFromSecond ? -event.relativeVelocity : event.relativeVelocity);
    if (event.entered) {
        ComponentDispatch::CollisionEnter(receiver, collision);
    } else {
        ComponentDispatch::CollisionExit(receiver, collision);
    }
}

void DeliverToSide(const ContactEvent& event, const WeakRef<Collider2D>& own, const WeakRef<Collider2D>& other,
                   bool seenFromSecond, std::vector<WeakRef<Component>>& receivers) {
    const Collider2D* collider = own.get();
    if (collider == nullptr || other.get() == nullptr) return;
    CollectReceivers(*collider, event, receivers);
    for (const WeakRef<Component>& ref : receivers) {
        Component* receiver = ref.get();
        Collider2D* ownCollider = own.get();
        Collider2D* otherCollider = other.get();
        if (ownCollider == nullptr || otherCollider == nullptr) return;
        if (receiver == nullptr || !receiver->isActiveAndEnabled()) continue;
        if (receiver->gameObject().IsDestroyPending()) continue;
        Lifecycle::Guarded(*receiver,
                           [&] { Dispatch(*receiver, event, *ownCollider, *otherCollider, seenFromSecond); });
    }
}

}  // namespace

void DeliverContactEvents(std::span<const ContactEvent> events) {
    // Main thread only and never re-entered (delivery is after the step),
    // so one buffer serves every step.
    static std::vector<WeakRef<Component>> receivers;
    for (const ContactEvent& event : events) {
        DeliverToSide(event, event.first, event.second, false, receivers);
        // Resolves the colliders afresh, so one deleted by the first side's handlers also silences
        // the second.
        DeliverToSide(event, event.second, event.first, true, receivers);
    }
    // Drops the weak references but keeps the storage for the next step.
    receivers.clear();
}

}  // namespace Engine::detail
