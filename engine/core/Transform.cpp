#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace Engine {
Vector3 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::position(Vector3 world) { localPosition(m_parent ? m_parent->InverseTransformPoint(world) : world); }

Quaternion Transform::rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }

void Transform::rotation(Quaternion world) {
    // Undoes rotation(), which puts the parent on the left; the inverse must therefore be on the
    // left too.
    m_localRotation = m_parent ? m_parent->rotation().Inverse() * world : world;
}

float Transform::angle() const {
    const Vector3 axis = right();
    return std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
}

Vector3 Transform::lossyScale() const {
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

// A zero direction has no angle and leaves the rotation alone. The angle is measured from the y
// axis: (0, 1) gives 0 and (1, 0) gives -90 degrees.
void Transform::up(Vector2 direction) {
    if (direction.sqrMagnitude() == 0.0f) return;
    angle(std::atan2(-direction.x, direction.y) * Mathf::Rad2Deg);
}

// Scales, then rotates, then offsets, and hands the result to the parent. With scale 2, a 90
// degree turn about z and position (5, 0, 0), the point (1, 0, 0) becomes (5, 2, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = m_localPosition + m_localRotation * Vector3::Scale(local, m_localScale);
    return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

// Reverses the steps of TransformPoint, outermost parent first. An axis with zero scale cannot be
// inverted and yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vector3 turned = m_localRotation.Inverse() * (inParent - m_localPosition);
    const auto divide = [](float value, float scale) { return scale != 0.0f ? value / scale : 0.0f; };
    return {divide(turned.x, m_localScale.x), divide(turned.y, m_localScale.y), divide(turned.z, m_localScale.z)};
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list of its own, so its place among the scene's roots is used.
    if (!m_parent) return m_gameObject.scene().RootIndexOf(m_gameObject);
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    siblings.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

// A transform counts as a child of itself; SetParent relies on this to refuse self-parenting.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

void Transform::MarkAncestors() {
    for (Transform* t = m_parent; t != nullptr && (t->m_marks & kChangeBelow) == 0; t = t->m_parent) t->m_marks |= kChangeBelow;
}

// Cuts the link only; the scene's root list and the object's OnParentChanged are left to the
// caller.
void Transform::DetachFromParent() {
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(*this)) throw std::invalid_argument("a transform cannot be parented to itself or to a descendant");
    // Read before relinking, since these values depend on the old parent chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    // Must precede MoveSubtreeTo, which checks the parent to decide whether the object is a root
    // in its new scene.
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (parent && &parent->gameObject().scene() != &m_gameObject.scene()) {
        m_gameObject.scene().MoveSubtreeTo(m_gameObject, parent->gameObject().scene());
    }

    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        // World scale 2 under a parent scale of 4 gives local 0.5. A zero parent scale keeps the
        // world value, unlike InverseTransformPoint, which returns 0.
        const auto divide = [](float value, float scale) { return scale != 0.0f ? value / scale : value; };
        m_localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y), divide(worldScale.z, parentScale.z)};
    }
    m_gameObject.OnParentChanged();
}

}  // namespace Engine
