#include "engine/physics/PhysicsWorld.h"

#include <stdexcept>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Barrier2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/BarrierProjection.h"
#include "engine/physics/detail/Box2DMath.h"
#include "engine/physics/detail/ContactDelivery.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/KinematicTriggerScan.h"
#include "engine/physics/detail/LayerContactFilter.h"
#include "engine/physics/detail/SceneQueries.h"

namespace Engine {
PhysicsWorld::PhysicsWorld()
    : m_contacts(std::make_unique<detail::ContactTracker>()),
      m_filter(std::make_unique<detail::LayerContactFilter>(m_layers)),
      m_world(std::make_unique<b2World>(detail::ToB2(kDefaultGravity))),
      m_queries(std::make_unique<detail::SceneQueries>(*m_world, m_roster)) {
    m_world->SetAllowSleeping(true);
    // Box2D 2.4's sweep walks the whole contact list after each impact it
    // finds, which a crowd pressed into walls makes quadratic; barriers keep
    // fast bodies in instead (Barrier2D).
    m_world->SetContinuousPhysics(false);
    m_world->SetContactListener(m_contacts.get());
    m_world->SetContactFilter(m_filter.get());
    b2BodyDef anchor;
    anchor.enabled = false;
    m_pairSearchAnchor = m_world->CreateBody(&anchor);
}

PhysicsWorld::~PhysicsWorld() {
    // Components leave the world in OnDisable, before the runtime drops its
    // systems; whatever is still registered must not reach a deleted world.
    for (Rigidbody2D* body : m_bodies) {
        body->m_body = nullptr;
        body->m_world = nullptr;
        body->m_colliders.clear();
    }
    for (Collider2D* collider : m_colliders) {
        collider->m_body = nullptr;
        collider->m_rigidbody = nullptr;
        collider->m_fixtures.clear();
        collider->m_world = nullptr;
    }
    for (Barrier2D* barrier : m_barriers) barrier->m_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().System<PhysicsWorld>(); }

Vector2 PhysicsWorld::gravity() const { return detail::ToVector2(m_world->GetGravity()); }

void PhysicsWorld::gravity(Vector2 value) {
    m_world->SetGravity(detail::ToB2(value));
    // A sleeping body is not integrated, so without waking it would ignore the new gravity.
    for (Rigidbody2D* body : m_bodies) body->WakeIfMovable();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    m_layers.Ignore(layerA, layerB, ignore);
    for (Collider2D* collider : m_colliders) {
        const int layer = collider->gameObject().layer();
        // One matching layer is enough. After a change to the pair 3 and 5, colliders on 3 or on 5
        // are refiltered, while one on 7 has no affected pair.
        if (layer == layerA || layer == layerB) Refilter(*collider);
    }
}

void PhysicsWorld::Refilter(Collider2D& collider) {
    for (b2Fixture* fixture : collider.m_fixtures) {
        // Refilters too; the layer is the one the collider was last synced with.
        b2Filter filter = fixture->GetFilterData();
        filter.groupIndex = static_cast<int16>(collider.m_layer);
        fixture->SetFilterData(filter);
    }
    // Refiltering alone leaves a resting body asleep on what it may now fall
    // through.
    if (collider.m_body != nullptr && collider.m_body->GetType() != b2_staticBody) collider.m_body->SetAwake(true);
    SearchNewPairsAtNextStep();
}

void PhysicsWorld::SearchNewPairsAtNextStep() {
    // Box2D looks for new pairs at the start of the step after a fixture was
    // created; a fixture on a disabled body costs no broad-phase work.
    b2CircleShape probe;
    probe.m_radius = 1.0f;
    // The request to search outlives the fixture, so the probe can go at once and the anchor
    // gathers none.
    m_pairSearchAnchor->DestroyFixture(m_pairSearchAnchor->CreateFixture(&probe, 0.0f));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return m_layers.IsIgnored(layerA, layerB); }

void PhysicsWorld::SyncTransforms() {
    for (Rigidbody2D* body : m_bodies) body->SyncFromTransform();
    for (Collider2D* collider : m_colliders) collider->SyncWithTransform();
}

void PhysicsWorld::OnInput() {
    const FrameProfiler::PhaseScope phase(Runtime::Current().profiler(), FramePhase::Physics);
    SyncTransforms();
}

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
    if (!(fixedDeltaTime > 0.0f)) return;
    SyncTransforms();
    for (Rigidbody2D* body : m_bodies) body->BeginMove(fixedDeltaTime);
    m_world->Step(fixedDeltaTime, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* body : m_bodies) body->EndMove();
    ProjectOntoBarriers();
    detail::ScanKinematicTriggers(*m_world, m_layers, *m_contacts);
    for (Rigidbody2D* body : m_bodies) body->WriteToTransform();
    std::vector<detail::ContactEvent>& events = m_contactEvents;
    events.clear();
    m_contacts->CollectEvents(events);
    // The contact hooks are component code.
    const FrameProfiler::PhaseScope phase(Runtime::Current().profiler(), FramePhase::FixedStepComponents);
    detail::DeliverContactEvents(events);
}

void PhysicsWorld::ProjectOntoBarriers() {
    m_barrierLines.clear();
    for (const Barrier2D* barrier : m_barriers) {
        Barrier2D::Line line;
        if (barrier->CurrentLine(line)) m_barrierLines.push_back({line.normal, line.offset, barrier->gameObject().layer()});
    }
    if (m_barrierLines.empty()) return;
    for (Rigidbody2D* body : m_bodies) detail::ProjectOntoBarriers(*body->m_body, m_barrierLines, m_layers);
}

void PhysicsWorld::CheckUnlocked() const {
    // In a build without asserts, Box2D quietly ignores such calls on a locked world; throwing
    // makes the mistake visible.
    if (m_world->IsLocked()) throw std::logic_error("physics bodies cannot change while the world steps");
}

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& definition) {
    CheckUnlocked();
    return m_world->CreateBody(&definition);
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    CheckUnlocked();
    m_world->DestroyBody(body);
}

b2Fixture* PhysicsWorld::CreateFixture(b2Body& body, const b2FixtureDef& definition) {
    CheckUnlocked();
    return body.CreateFixture(&definition);
}

void PhysicsWorld::DestroyFixture(b2Body& body, b2Fixture* fixture) {
    CheckUnlocked();
    body.DestroyFixture(fixture);
}

// Registries are unordered: removal moves the last entry into the gap.
template <class T>
void PhysicsWorld::AddToRegistry(std::vector<T*>& registry, T& entry) {
    entry.m_registryIndex = registry.size();
    registry.push_back(&entry);
}

template <class T>
void PhysicsWorld::RemoveFromRegistry(std::vector<T*>& registry, T& entry) {
    T* moved = registry.back();
    registry[entry.m_registryIndex] = moved;
    moved->m_registryIndex = entry.m_registryIndex;
    registry.pop_back();
}

void PhysicsWorld::Register(Rigidbody2D& body) { AddToRegistry(m_bodies, body); }

void PhysicsWorld::Unregister(Rigidbody2D& body) { RemoveFromRegistry(m_bodies, body); }

void PhysicsWorld::Register(Collider2D& collider) {
    AddToRegistry(m_colliders, collider);
    m_roster.Add(collider, collider.m_rosterSlot, collider.gameObject().layer());
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    RemoveFromRegistry(m_colliders, collider);
    m_roster.Remove(collider.m_rosterSlot);
}

void PhysicsWorld::Register(Barrier2D& barrier) { AddToRegistry(m_barriers, barrier); }

void PhysicsWorld::Unregister(Barrier2D& barrier) { RemoveFromRegistry(m_barriers, barrier); }

void PhysicsWorld::LayerChanged(Collider2D& collider) {
    // Only the roster entry moves here; existing contacts are judged anew only through Refilter.
    m_roster.Move(collider.m_rosterSlot, collider.gameObject().layer());
}

}  // namespace Engine
