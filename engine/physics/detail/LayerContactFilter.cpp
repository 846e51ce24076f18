#include "engine/physics/detail/LayerContactFilter.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>

#include "engine/physics/detail/FixtureOwner.h"

namespace Engine::detail {

bool LayersCollide(const LayerCollisionMatrix& matrix, const b2Fixture& a, const b2Fixture& b) {
    return matrix.Collides(FilteredLayerOf(a), FilteredLayerOf(b));
}

namespace {

bool IsContactOf(const b2ContactEdge& edge, const b2Body& other, const b2Fixture* fixtureA, int32 indexA,
                 const b2Fixture* fixtureB, int32 indexB) {
    if (edge.other != &other) return false;
    const b2Contact& contact = *edge.contact;
    const b2Fixture* a = contact.GetFixtureA();
    const b2Fixture* b = contact.GetFixtureB();
    const int32 childA = contact.GetChildIndexA();
    const int32 childB = contact.GetChildIndexB();
    return (a == fixtureA && b == fixtureB && childA == indexA && childB == indexB) ||
           (a == fixtureB && b == fixtureA && childA == indexB && childB == indexA);
}

// Every contact sits on both its bodies' lists, so the end of either list
// without it proves there is none.
bool ContactExists(const b2Body& bodyA, const b2Body& bodyB, const b2Fixture* fixtureA, int32 indexA,
                   const b2Fixture* fixtureB, int32 indexB) {
    const b2ContactEdge* onA = bodyA.GetContactList();
    const b2ContactEdge* onB = bodyB.GetContactList();
    for (; onA != nullptr && onB != nullptr; onA = onA->next, onB = onB->next) {
        if (IsContactOf(*onA, bodyB, fixtureA, indexA, fixtureB, indexB) ||
            IsContactOf(*onB, bodyA, fixtureA, indexA, fixtureB, indexB)) {
            return true;
        }
    }
    return false;
}

void Link(b2ContactEdge& edge, b2Contact& contact, b2Body& other, b2ContactEdge*& list) {
    edge.contact = &contact;
    edge.other = &other;
    edge.prev = nullptr;
    edge.next = list;
    if (list != nullptr) list->prev = &edge;
    list = &edge;
}

}  // namespace
}  // namespace Engine::detail

// See LayerContactFilter.h: Box2D's pair callback, with its questions asked
// in a cheaper order.
void b2ContactManager::AddPair(void* proxyUserDataA, void* proxyUserDataB) {
    const auto& proxyA = *static_cast<const b2FixtureProxy*>(proxyUserDataA);
    const auto& proxyB = *static_cast<const b2FixtureProxy*>(proxyUserDataB);
    b2Fixture* fixtureA = proxyA.fixture;
    b2Fixture* fixtureB = proxyB.fixture;
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    if (bodyA == bodyB || !bodyB->ShouldCollide(bodyA)) return;
    if (m_contactFilter != nullptr && !m_contactFilter->ShouldCollide(fixtureA, fixtureB)) return;
    if (Engine::detail::ContactExists(*bodyA, *bodyB, fixtureA, proxyA.childIndex, fixtureB, proxyB.childIndex)) {
        return;
    }
    b2Contact* contact = b2Contact::Create(fixtureA, proxyA.childIndex, fixtureB, proxyB.childIndex, m_allocator);
    if (contact == nullptr) return;
    // The factory may have swapped the fixtures.
    bodyA = contact->GetFixtureA()->GetBody();
    bodyB = contact->GetFixtureB()->GetBody();
    contact->m_prev = nullptr;
    contact->m_next = m_contactList;
    if (m_contactList != nullptr) m_contactList->m_prev = contact;
    m_contactList = contact;
    Engine::detail::Link(contact->m_nodeA, *contact, *bodyB, bodyA->m_contactList);
    Engine::detail::Link(contact->m_nodeB, *contact, *bodyA, bodyB->m_contactList);
    ++m_contactCount;
}
