#pragma once
// CapsuleCollider2D: a rectangle with round ends, fitted into `size` (scaled
// with the object). A vertical capsule has its round ends at the top and
// bottom, their diameter the width; a capsule shorter than it is wide along
// its direction is a circle of that diameter. Built from a box and two
// circles, so it touches through up to three fixtures; contacts and query
// results still count it once.

#include "engine/physics/Collider2D.h"

namespace Engine {

enum class CapsuleDirection2D : int { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D final : public Collider2D {
public:
    CapsuleCollider2D() = default;
    CapsuleCollider2D(Vector2 size, CapsuleDirection2D direction) : m_size(size), m_direction(direction) {}

    // Default (0.5, 1), vertical.
    [[nodiscard]] Vector2 size() const { return m_size; }
    void size(Vector2 value);
    [[nodiscard]] CapsuleDirection2D direction() const { return m_direction; }
    void direction(CapsuleDirection2D value);

protected:
    void BuildShapes(detail::ShapeBuilder& builder) const override;

private:
    Vector2 m_size{0.5f, 1.0f};
    CapsuleDirection2D m_direction = CapsuleDirection2D::Vertical;
};

}  // namespace Engine
