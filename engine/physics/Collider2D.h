#pragma once
// Collider2D: the base of the 2D collider shapes.
//
// A collider is part of the body of the nearest enabled Rigidbody2D on its
// object or above it; without one it stands on a static body of its own
// that follows the transform when the game moves it. Its size follows the
// world scale of its object, and a child collider keeps its place on the
// parent's body; both are checked before every physics step. The
// collider's layer is its object's layer, read live.
//
// Everything may be changed at any time, also from contact notifications.
// A change of shape or of isTrigger rebuilds the collider in the world: its
// current contacts end and begin again with the next step (a trigger that
// stays overlapped reports its exit from the collision and a trigger enter,
// a collider that stays the same kind reports nothing).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/detail/LayerRoster.h"
#include "engine/physics/detail/TrackedPose.h"

class b2Body;
class b2Fixture;

namespace Engine {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
class SceneQueries;
class ShapeBuilder;
}

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger reports overlaps (OnTriggerEnter2D/Exit2D) and never pushes;
    // a solid collider collides (OnCollisionEnter2D/Exit2D).
    [[nodiscard]] bool isTrigger() const { return m_isTrigger; }
    void isTrigger(bool value);
    // The shape's centre in the object's frame, before scaling.
    [[nodiscard]] Vector2 offset() const { return m_offset; }
    void offset(Vector2 value);

    // The body this collider is part of; nullptr for a static collider or
    // while the collider is not in the world.
    [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return m_rigidbody; }
    // The world-space box around the shape; an empty rectangle at the
    // object's position while the collider is not in the world.
    [[nodiscard]] Rect bounds() const;

protected:
    Collider2D() = default;

    void OnEnable() final;
    void OnDisable() final;
    void OnLayerChanged() final;

    // Describes the shape in the object's frame, scaled by builder.scale().
    virtual void BuildShapes(detail::ShapeBuilder& builder) const = 0;
    // Subclasses call it after a change of their shape's settings.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class detail::SceneQueries;

    // Where the collider sits on its body: its object's world scale and, on
    // a parent's body, its offset and turn from the body's transform.
    struct Placement {
        Vector2 scale;
        Vector2 position;
        float angle = 0.0f;
        [[nodiscard]] bool Near(const Placement& other) const;
    };

    [[nodiscard]] Rigidbody2D* FindRigidbody() const;
    [[nodiscard]] Placement CurrentPlacement() const;
    // Puts the collider on the body it belongs to now (waiting, fixture-less,
    // while that body's Rigidbody2D is about to be enabled).
    void Attach();
    void Detach();
    void Rehome();
    void Rebuild();
    void CreateFixtures();
    void DestroyFixtures();
    // The body was destroyed with the fixtures on it.
    void ForgetBody();
    // Physics step stage (PhysicsWorld).
    void SyncWithTransform();

    bool m_isTrigger = false;
    Vector2 m_offset;

    PhysicsWorld* m_world = nullptr;
    size_t m_registryIndex = 0;
    detail::LayerRoster::Slot m_rosterSlot;
    bool m_inWorld = false;             // between OnEnable and OnDisable
    b2Body* m_body = nullptr;           // the body the fixtures sit on
    Rigidbody2D* m_rigidbody = nullptr; // its owner; nullptr for the own static body
    std::vector<b2Fixture*> m_fixtures;
    Placement m_placement;
    detail::TrackedPose m_pose;  // of the own static body
    int m_layer = 0;             // the layer the fixtures were last filtered with
};

}  // namespace Engine
