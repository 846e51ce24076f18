#pragma once
// Transform: position, rotation and scale of a game object, relative to its
// parent, and the parent/children hierarchy.
//
// Rotations are quaternions; 2D code mostly reads and writes the angle about
// the depth axis (counter-clockwise degrees, angle()). Rendering is
// orthographic along z, so a turn about y narrows a sprite. World values are
// computed from the chain of parents on demand.
// Children are listed in sibling order; the list is invalidated by SetParent
// and by destruction of a child at the end of a frame.

#include <cstdint>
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
    void localPosition(Vector3 value) {
        m_localPosition = value;
        Mark(kMoved);
    }
    [[nodiscard]] Quaternion localRotation() const { return m_localRotation; }
    void localRotation(Quaternion value) { m_localRotation = value; }
    [[nodiscard]] Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void localEulerAngles(Vector3 degrees) { m_localRotation = Quaternion::Euler(degrees); }
    [[nodiscard]] Vector3 localScale() const { return m_localScale; }
    void localScale(Vector3 value) { m_localScale = value; }

    [[nodiscard]] Vector3 position() const;
    void position(Vector3 world);
    [[nodiscard]] Quaternion rotation() const;
    void rotation(Quaternion world);
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(Vector3 degrees) { rotation(Quaternion::Euler(degrees)); }
    // The world angle about the depth axis, degrees in -180..180, read off
    // the right axis; setting it leaves a rotation about z only.
    [[nodiscard]] float angle() const;
    void angle(float degrees) { rotation(Quaternion::Euler(0.0f, 0.0f, degrees)); }
    // Turns by `eulerDegrees` about the object's own axes.
    void Rotate(Vector3 eulerDegrees) { m_localRotation = m_localRotation * Quaternion::Euler(eulerDegrees); }
    // The world scale, ignoring the skew that rotated, unevenly scaled
    // parents would add.
    [[nodiscard]] Vector3 lossyScale() const;

    // The object's local axes in world space, unit length.
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    // Turns the object about z so that its up axis points along `direction`.
    void up(Vector2 direction);

    void Translate(Vector3 worldOffset) { position(position() + worldOffset); }

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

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

    // Change marks, for a walk of a hierarchy that runs every frame (the
    // interface's update) and need look only where something changed since
    // it last passed: kMoved when the local position was set, kRestructured
    // when the parent, the activation or the components of the object
    // changed, kChangeBelow on every ancestor of a marked transform. The
    // engine sets them; the walk takes them off the transforms it passes.
    static constexpr std::uint8_t kMoved = 1;
    static constexpr std::uint8_t kRestructured = 2;
    static constexpr std::uint8_t kChangeBelow = 4;
    [[nodiscard]] std::uint8_t marks() const { return m_marks; }
    std::uint8_t TakeMarks() {
        const std::uint8_t marks = m_marks;
        m_marks = 0;
        return marks;
    }
    // Marks the way up even when the transform had the mark: its parent may
    // be new.
    void MarkRestructured() {
        m_marks |= kRestructured;
        MarkAncestors();
    }

private:
    friend class GameObject;
    friend class Lifecycle;
    void DetachFromParent();
    // A transform that has the mark already has it on its way up too (or
    // is out of the walk's reach until it is restructured).
    void Mark(std::uint8_t mark) {
        if ((m_marks & mark) == mark) return;
        m_marks |= mark;
        MarkAncestors();
    }
    void MarkAncestors();

    GameObject& m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    std::uint8_t m_marks = kRestructured;
};

}  // namespace Engine
