#pragma once
// Transform: position, rotation and scale of a game object, relative to its
// parent, and the parent/children hierarchy.
//
// The world is 2D with depth: rotation is an angle in degrees about the z
// axis (counter-clockwise), z orders sprites and never rotates. World values
// are computed from the chain of parents on demand.
// Children are listed in sibling order; the list is invalidated by SetParent
// and by destruction of a child at the end of a frame.

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return m_gameObject; }

    [[nodiscard]] Vector3 localPosition() const { return m_localPosition; }
    void localPosition(Vector3 value) { m_localPosition = value; }
    [[nodiscard]] float localRotation() const { return m_localRotation; }
    void localRotation(float degrees) { m_localRotation = degrees; }
    [[nodiscard]] Vector3 localScale() const { return m_localScale; }
    void localScale(Vector3 value) { m_localScale = value; }

    [[nodiscard]] Vector3 position() const;
    void position(Vector3 world);
    [[nodiscard]] float rotation() const;
    void rotation(float worldDegrees);
    // The world scale, ignoring the skew that rotated, unevenly scaled
    // parents would add.
    [[nodiscard]] Vector3 lossyScale() const;

    // The object's local axes in world space, unit length.
    [[nodiscard]] Vector2 right() const;
    [[nodiscard]] Vector2 up() const;
    // Rotates the object so that its up axis points along `direction`.
    void up(Vector2 direction);

    void Translate(Vector3 worldOffset) { position(position() + worldOffset); }

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector2 TransformDirection(Vector2 local) const;

    [[nodiscard]] Transform* parent() const { return m_parent; }
    // Re-parents the object (nullptr: to the root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept;
    // otherwise the local values are. A parent in another scene moves the
    // object and everything below it into that scene. Parenting to oneself or
    // to a descendant is refused (std::invalid_argument).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] const std::vector<Transform*>& children() const { return m_children; }
    [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
    [[nodiscard]] Transform& GetChild(int index) const { return *m_children.at(static_cast<size_t>(index)); }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& root();

private:
    friend class GameObject;
    friend class Lifecycle;
    void DetachFromParent();

    GameObject& m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition;
    float m_localRotation = 0.0f;
    Vector3 m_localScale = Vector3::one();
};

}  // namespace Engine
