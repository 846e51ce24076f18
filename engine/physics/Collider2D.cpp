#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DMath.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace Engine {
namespace {

// Surface values of every collider (there are no physics materials).
constexpr float kFriction = 0.4f;
constexpr float kDensity = 1.0f;  // the body's mass is set, this only spreads it

// A child's place on its parent's body, recomputed from the transforms each
// step, carries float noise; a real move of the child is far larger.
constexpr float kPlacementTolerance = 1e-4f;

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    m_world = &PhysicsWorld::Current();
    // Registration comes before Attach, which already creates bodies and fixtures through m_world.
    m_world->Register(*this);
    m_inWorld = true;
    Attach();
}

void Collider2D::OnDisable() {
    // Null until the first OnEnable, so there is nothing to undo.
    if (m_world == nullptr) return;
    Detach();
    m_inWorld = false;
    m_world->Unregister(*this);
}

void Collider2D::OnLayerChanged() {
    if (m_inWorld && m_world != nullptr) m_world->LayerChanged(*this);
}

void Collider2D::isTrigger(bool value) {
    if (value == m_isTrigger) return;
    m_isTrigger = value;
    // The sensor flag is given to the fixtures at creation, so they are made anew.
    Rebuild();
}

void Collider2D::offset(Vector2 value) {
    if (value == m_offset) return;
    m_offset = value;
    ShapeChanged();
}

void Collider2D::ShapeChanged() { Rebuild(); }

Rect Collider2D::bounds() const {
    if (m_fixtures.empty()) return Rect(transform().position().xy(), Vector2::zero());
    b2AABB box;
    for (size_t i = 0; i < m_fixtures.size(); ++i) {
        const b2Shape& shape = *m_fixtures[i]->GetShape();
        b2AABB part;
        shape.ComputeAABB(&part, m_body->GetTransform(), 0);
        // Without the skin Box2D puts around polygons for its solver.
        if (shape.GetType() == b2Shape::e_polygon) {
            // Box2D grows a polygon's box by its radius on every side; moving both corners inward
            // restores the real outline.
            const b2Vec2 skin(shape.m_radius, shape.m_radius);
            part.lowerBound += skin;
            part.upperBound -= skin;
        }
        // The first box is copied because a default b2AABB holds no meaningful bounds to combine
        // with.
        if (i == 0) {
            box = part;
        } else {
            box.Combine(part);
        }
    }
    return Rect::MinMaxRect(box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y);
}

// Searches from the own object upwards and passes over bodies that are disabled or inactive, so a
// collider can belong to a rigidbody further up.
Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>();
        if (body == nullptr) continue;
        // An enabled body on an active object that has no simulation yet is
        // about to get its OnEnable; it takes the collider then.
        if (body->m_body != nullptr || (body->enabled() && body->gameObject().activeInHierarchy())) return body;
    }
    return nullptr;
}

Collider2D::Placement Collider2D::CurrentPlacement() const {
    const Vector3 scale = transform().lossyScale();
    Placement placement{{scale.x, scale.y}, Vector2::zero(), 0.0f};
    // On its own static body or its own object's rigidbody only the scale matters, because the
    // body itself carries position and angle.
    if (m_rigidbody == nullptr || &m_rigidbody->gameObject() == &gameObject()) return placement;
    const Transform& body = m_rigidbody->transform();
    const float bodyAngle = body.angle() * Mathf::Deg2Rad;
    const Vector2 delta = transform().position().xy() - body.position().xy();
    const float c = std::cos(bodyAngle);
    const float s = std::sin(bodyAngle);
    // Turns the world offset back by the body's angle. With the body at 90 degrees and the child
    // one unit above it, delta (0, 1) becomes (1, 0) in the body's frame.
    placement.position = {c * delta.x + s * delta.y, -s * delta.x + c * delta.y};
    placement.angle = detail::AngleDelta(transform().angle(), body.angle());
    return placement;
}

bool Collider2D::Placement::Near(const Placement& other) const {
    // Scale must match exactly; only position and angle (in degrees) get the tolerance.
    return scale == other.scale && std::fabs(position.x - other.position.x) <= kPlacementTolerance &&
           std::fabs(position.y - other.position.y) <= kPlacementTolerance &&
           std::fabs(detail::AngleDelta(angle, other.angle)) <= kPlacementTolerance;
}

void Collider2D::Attach() {
    Rigidbody2D* owner = FindRigidbody();
    // The owner has no simulation body yet; m_body stays null and the collider waits without
    // fixtures.
    if (owner != nullptr && owner->m_body == nullptr) return;
    if (owner != nullptr) {
        m_rigidbody = owner;
        m_body = owner->m_body;
        owner->m_colliders.push_back(this);
    } else {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        // Remembered so SyncWithTransform moves the static body only when the transform has
        // changed.
        m_pose = detail::TrackedPose::Of(transform());
        definition.position = detail::ToB2(m_pose.position);
        definition.angle = m_pose.angle * Mathf::Deg2Rad;
        m_body = m_world->CreateBody(definition);
    }
    CreateFixtures();
}

void Collider2D::Detach() {
    if (m_body == nullptr) return;
    if (m_rigidbody != nullptr) {
        // Must run before the pointers are cleared, since it needs m_body and updates the owner's
        // mass. Only this collider's fixtures go; the shared body stays.
        DestroyFixtures();
        std::erase(m_rigidbody->m_colliders, this);
    } else {
        // Destroying the body takes its fixtures with it, so only the stale pointers remain to be
        // dropped.
        m_world->DestroyBody(m_body);
        m_fixtures.clear();
    }
    m_body = nullptr;
    m_rigidbody = nullptr;
}

// Touches neither world nor body, as the pointers held here are already dead.
void Collider2D::ForgetBody() {
    m_fixtures.clear();
    m_body = nullptr;
    m_rigidbody = nullptr;
}

// Moves the collider to another body when the nearest usable rigidbody has changed.
void Collider2D::Rehome() {
    if (!m_inWorld) return;
    // A collider leaving together with its body (deactivation, destruction)
    // waits for its own OnDisable.
    if (!gameObject().activeInHierarchy() || gameObject().IsDestroyPending()) return;
    Rigidbody2D* owner = FindRigidbody();
    // Already on the right body; this also covers a static collider that still finds no owner.
    if (m_body != nullptr && owner == m_rigidbody) return;
    // Already waiting for this owner, so another attempt would change nothing.
    if (m_body == nullptr && owner != nullptr && owner->m_body == nullptr) return;
    Detach();
    Attach();
}

void Collider2D::Rebuild() {
    // A detached collider needs no work: the next CreateFixtures reads the current settings.
    if (m_body == nullptr) return;
    DestroyFixtures();
    CreateFixtures();
}

void Collider2D::CreateFixtures() {
    m_placement = CurrentPlacement();
    m_layer = gameObject().layer();
    b2Transform placement;
    placement.Set(detail::ToB2(m_placement.position), m_placement.angle * Mathf::Deg2Rad);
    detail::ShapeBuilder builder(m_placement.scale, placement);
    BuildShapes(builder);
    builder.ForEachShape([this](const b2Shape& shape) {
        b2FixtureDef definition;
        definition.shape = &shape;
        definition.density = kDensity;
        definition.friction = kFriction;
        definition.isSensor = m_isTrigger;
        definition.filter.groupIndex = static_cast<int16>(m_layer);  // see FilteredLayerOf
        definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
        m_fixtures.push_back(m_world->CreateFixture(*m_body, definition));
    });
    if (m_rigidbody != nullptr) {
        m_rigidbody->ApplyMass();
        // New fixtures on a sleeping body would not meet anything.
        m_rigidbody->WakeIfMovable();
    }
}

void Collider2D::DestroyFixtures() {
    for (b2Fixture* fixture : m_fixtures) m_world->DestroyFixture(*m_body, fixture);
    m_fixtures.clear();
    // The owner is updated here as well, so a rebuild does this twice: once without the fixtures
    // and once with the new ones.
    if (m_rigidbody != nullptr) {
        m_rigidbody->ApplyMass();
        m_rigidbody->WakeIfMovable();
    }
}

void Collider2D::SyncWithTransform() {
    if (m_body == nullptr) return;
    if (m_rigidbody == nullptr) {
        const detail::TrackedPose now = detail::TrackedPose::Of(transform());
        if (!(now == m_pose)) {
            // Moving the static body keeps its fixtures; a pure move therefore never causes a
            // rebuild.
            m_body->SetTransform(detail::ToB2(now.position), now.angle * Mathf::Deg2Rad);
            m_pose = now;
        }
    }
    // A rebuild also takes up the current layer, hence the return before the layer check.
    if (!CurrentPlacement().Near(m_placement)) {
        Rebuild();
        return;
    }
    const int layer = gameObject().layer();
    if (layer == m_layer) return;
    m_layer = layer;
    // A layer change alone keeps the fixtures and only has their filtering redone.
    m_world->Refilter(*this);
}

}  // namespace Engine
