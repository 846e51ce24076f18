#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Box2DMath.h"

namespace Engine {
namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    m_world = &PhysicsWorld::Current();
    b2BodyDef definition;
    definition.type = ToB2(m_settings.type);
    const detail::TrackedPose& pose = m_pose.Read(transform());
    definition.position = detail::ToB2(pose.position);
    definition.angle = pose.angle * Mathf::Deg2Rad;
    definition.linearVelocity = detail::ToB2(m_settings.pendingVelocity);
    definition.angularVelocity = m_settings.pendingAngularVelocity * Mathf::Deg2Rad;
    definition.linearDamping = m_settings.drag;
    definition.angularDamping = m_settings.angularDrag;
    definition.fixedRotation = m_settings.freezeRotation;
    definition.enabled = m_settings.simulated;
    definition.gravityScale = m_settings.gravityScale;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->CreateBody(definition);
    m_settings.pendingVelocity = Vector2::zero();
    m_settings.pendingAngularVelocity = 0.0f;
    m_world->Register(*this);
    ApplyMass();
    // Colliders below (and on this object) that stood on their own or on a
    // body further up now belong to this one.
    for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>()) collider->Rehome();
}

void Rigidbody2D::OnDisable() {
    // Null when the component never had a world or the world was destroyed first; there is nothing
    // left to release then.
    if (m_world == nullptr) return;
    std::vector<Collider2D*> attached;
    // The list is taken out first, so the loops below do not depend on m_colliders while colliders
    // detach and find a new home.
    attached.swap(m_colliders);
    // Must come before DestroyBody, which frees the fixtures along with the body.
    for (Collider2D* collider : attached) collider->ForgetBody();
    m_world->DestroyBody(m_body);
    m_body = nullptr;
    m_world->Unregister(*this);
    m_moveTarget.reset();
    for (Collider2D* collider : attached) collider->Rehome();
}

void Rigidbody2D::bodyType(RigidbodyType2D value) {
    if (value == m_settings.type) return;
    m_settings.type = value;
    if (!m_body) return;
    m_body->SetType(ToB2(value));
    ApplyMass();
}

void Rigidbody2D::mass(float value) {
    // The floor keeps the mass positive; Box2D would replace zero or less with 1.
    m_settings.mass = std::max(value, kMinimumMass);
    ApplyMass();
}

void Rigidbody2D::gravityScale(float value) {
    if (value == m_settings.gravityScale) return;
    m_settings.gravityScale = value;
    if (!m_body) return;
    m_body->SetGravityScale(value);
    // Box2D leaves a sleeping body hanging in the air otherwise.
    WakeIfMovable();
}

void Rigidbody2D::drag(float value) {
    m_settings.drag = std::max(value, 0.0f);
    if (m_body) m_body->SetLinearDamping(m_settings.drag);
}

void Rigidbody2D::angularDrag(float value) {
    m_settings.angularDrag = std::max(value, 0.0f);
    if (m_body) m_body->SetAngularDamping(m_settings.angularDrag);
}

void Rigidbody2D::freezeRotation(bool value) {
    if (value == m_settings.freezeRotation) return;
    m_settings.freezeRotation = value;
    if (!m_body) return;
    // Box2D also zeroes the angular velocity here and recomputes the mass from density, hence the
    // ApplyMass after it.
    m_body->SetFixedRotation(value);
    ApplyMass();
}

void Rigidbody2D::simulated(bool value) {
    m_settings.simulated = value;
    if (m_body) m_body->SetEnabled(value);
}

Vector2 Rigidbody2D::velocity() const {
    return m_body ? detail::ToVector2(m_body->GetLinearVelocity()) : m_settings.pendingVelocity;
}

void Rigidbody2D::velocity(Vector2 value) {
    if (!m_body) {
        m_settings.pendingVelocity = value;
        return;
    }
    // Box2D ignores this for a static body, and a zero velocity does not wake a sleeping one.
    m_body->SetLinearVelocity(detail::ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * Mathf::Rad2Deg : m_settings.pendingAngularVelocity;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    if (!m_body) {
        m_settings.pendingAngularVelocity = degreesPerSecond;
        return;
    }
    m_body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    return m_body ? detail::ToVector2(m_body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::position(Vector2 value) {
    const float depth = transform().position().z;
    transform().position({value.x, value.y, depth});
    if (!m_body) return;
    m_body->SetTransform(detail::ToB2(value), m_body->GetAngle());
    WakeIfMovable();
    m_pose.Read(transform());
}

float Rigidbody2D::rotation() const { return m_body ? m_body->GetAngle() * Mathf::Rad2Deg : transform().angle(); }

void Rigidbody2D::rotation(float degrees) {
    transform().angle(degrees);
    if (!m_body) return;
    m_body->SetTransform(m_body->GetPosition(), degrees * Mathf::Deg2Rad);
    WakeIfMovable();
    m_pose.Read(transform());
}

void Rigidbody2D::MovePosition(Vector2 value) {
    if (!m_body) {
        position(value);
        return;
    }
    // Only the target is stored; BeginMove turns it into a velocity, so a later call before the
    // step replaces it.
    m_moveTarget = value;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Impulse) {
        // The flag wakes the body; Box2D drops impulses and forces on a sleeping one.
        m_body->ApplyLinearImpulseToCenter(detail::ToB2(force), true);
    } else {
        m_body->ApplyForceToCenter(detail::ToB2(force), true);
    }
}

bool Rigidbody2D::IsSleeping() const { return m_body && !m_body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep also clears its velocities and accumulated forces in Box2D.
    if (m_body) m_body->SetAwake(false);
}

void Rigidbody2D::ApplyMass() {
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    // Starts from what the current fixtures give. If they yield mass 4 and inertia 2 and the
    // configured mass is 1, the inertia becomes 2 * 1 / 4 = 0.5. Without fixtures the mass is 0,
    // so the inertia is set to 0 instead of dividing by it.
    m_body->ResetMassData();
    b2MassData data;
    m_body->GetMassData(&data);
    // Box2D's mass comes from density times area; keep its distribution
    // (centre, inertia) and scale it to the configured mass.
    data.I *= data.mass > 0.0f ? m_settings.mass / data.mass : 0.0f;
    data.mass = m_settings.mass;
    m_body->SetMassData(&data);
}

void Rigidbody2D::WakeIfMovable() {
    if (m_body && m_body->GetType() != b2_staticBody) m_body->SetAwake(true);
}

void Rigidbody2D::SyncFromTransform() {
    if (m_pose.Unchanged(transform())) return;
    const detail::TrackedPose now = detail::TrackedPose::Of(transform());
    if (now == m_pose.pose()) return;
    m_body->SetTransform(detail::ToB2(now.position), now.angle * Mathf::Deg2Rad);
    WakeIfMovable();
    m_pose.Set(now, transform());
}

void Rigidbody2D::BeginMove(float stepSeconds) {
    if (!m_moveTarget) return;
    if (!m_body->IsEnabled()) {
        m_moveTarget.reset();
        return;
    }
    if (m_body->GetType() == b2_staticBody) {
        position(*m_moveTarget);
        m_moveTarget.reset();
        return;
    }
    // Saved before it is overwritten, for EndMove to restore.
    m_velocityBeforeMove = velocity();
    // From x = 1 to a target at x = 1.1 in a 0.02 s step this gives a velocity of 5.
    m_body->SetLinearVelocity(detail::ToB2((*m_moveTarget - position()) / stepSeconds));
    m_body->SetAwake(true);
}

void Rigidbody2D::EndMove() {
    // BeginMove has already cleared the targets of disabled and static bodies, so only a body that
    // travelled gets past this.
    if (!m_moveTarget) return;
    // Nothing stops a kinematic body; where it fell short, Box2D's limit of
    // travel per step held it back.
    if (m_body->GetType() == b2_kinematicBody &&
        Vector2::Distance(position(), *m_moveTarget) > detail::TrackedPose::kPositionTolerance) {
        // With a limit of 2 units per step, a target 5 units away leaves 3 to go, which this
        // covers in one jump. A dynamic body is left where it ended, since something may have
        // stopped it.
        m_body->SetTransform(detail::ToB2(*m_moveTarget), m_body->GetAngle());
    }
    m_body->SetLinearVelocity(detail::ToB2(m_velocityBeforeMove));
    m_moveTarget.reset();
}

void Rigidbody2D::WriteToTransform() {
    const detail::TrackedPose body{detail::ToVector2(m_body->GetPosition()), m_body->GetAngle() * Mathf::Rad2Deg};
    if (body.Near(m_pose.pose())) return;
    Transform& target = transform();
    const float depth = target.position().z;
    target.position({body.position.x, body.position.y, depth});
    // Only a body that turned sets the angle: that drops the transform's
    // turns about x and y, which a 2D body knows nothing of.
    if (std::fabs(detail::AngleDelta(body.angle, m_pose.pose().angle)) > detail::TrackedPose::kAngleTolerance) {
        target.angle(body.angle);
    }
    m_pose.Read(target);
}

}  // namespace Engine
