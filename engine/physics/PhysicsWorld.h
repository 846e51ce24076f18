#pragma once
// PhysicsWorld: the 2D simulation of the current runtime, a runtime system.
//
// Steps Box2D once per fixed step (after every component's FixedUpdate):
//   1. carry transforms moved by the game over to their bodies, and changed
//      scales, child placements and layers over to their colliders;
//   2. step (velocity/position iterations 8/3, sleeping on, no continuous
//      collision: see Barrier2D);
//   3. put bodies that crossed a barrier back on its face (Barrier2D);
//   4. write the bodies' poses back to their transforms;
//   5. deliver the trigger and collision enters and exits of the step.
// Step 1 also runs at the start of every frame, so queries made during the
// fixed steps see what the previous frame's updates moved.
//
// Box2D cannot change bodies while it steps; here no game code runs then
// (notifications are delivered after the step), so components may create,
// change and destroy bodies and colliders from every hook and handler.
//
// Owned by the Runtime; components reach it through Current() and must not
// keep it beyond their own OnDisable.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/detail/LayerRoster.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2BodyDef;
struct b2FixtureDef;

namespace Engine {

class Barrier2D;
class Collider2D;
class Rigidbody2D;

namespace detail {
struct BarrierLine;
struct ContactEvent;
class ContactTracker;
class LayerContactFilter;
class SceneQueries;
}  // namespace detail

class PhysicsWorld final : public IRuntimeSystem {
public:
    static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime, created on first use.
    [[nodiscard]] static PhysicsWorld& Current();

    // Changing gravity wakes every body.
    [[nodiscard]] Vector2 gravity() const;
    void gravity(Vector2 value);

    // Takes effect at once for existing contacts too: pairs that become
    // ignored end (with exit notifications) in the next step, pairs that
    // stop being ignored may touch in it. std::out_of_range for layers
    // outside 0..31.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    [[nodiscard]] detail::SceneQueries& queries() { return *m_queries; }

    // Step 1 above, on demand (e.g. before a query right after moving
    // transforms).
    void SyncTransforms();

    void OnInput() override;
    void OnPhysicsStep(float fixedDeltaTime) override;

private:
    friend class Barrier2D;
    friend class Collider2D;
    friend class Rigidbody2D;

    // Box2D forbids these while it steps; they throw std::logic_error then,
    // which would be an engine fault (no game code runs during a step).
    b2Body* CreateBody(const b2BodyDef& definition);
    void DestroyBody(b2Body* body);
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& definition);
    void DestroyFixture(b2Body& body, b2Fixture* fixture);
    void CheckUnlocked() const;
    // After a change of layers or of the matrix: Box2D drops contacts that
    // are now filtered out in the next step, but finds pairs that are no
    // longer filtered out only a step later unless told to search.
    void Refilter(Collider2D& collider);
    void SearchNewPairsAtNextStep();

    template <class T>
    static void AddToRegistry(std::vector<T*>& registry, T& entry);
    template <class T>
    static void RemoveFromRegistry(std::vector<T*>& registry, T& entry);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void LayerChanged(Collider2D& collider);
    void Register(Barrier2D& barrier);
    void Unregister(Barrier2D& barrier);
    // Stage 3 of the step.
    void ProjectOntoBarriers();

    LayerCollisionMatrix m_layers;
    detail::LayerRoster m_roster;  // before the queries that read it
    std::unique_ptr<detail::ContactTracker> m_contacts;
    std::vector<detail::ContactEvent> m_contactEvents;  // each step's, kept for its storage
    std::unique_ptr<detail::LayerContactFilter> m_filter;
    std::unique_ptr<b2World> m_world;  // after the listener and filter it points to
    std::unique_ptr<detail::SceneQueries> m_queries;
    b2Body* m_pairSearchAnchor = nullptr;  // disabled, never touches or is found
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<Barrier2D*> m_barriers;
    std::vector<detail::BarrierLine> m_barrierLines;  // each step's, kept for its storage
};

}  // namespace Engine
