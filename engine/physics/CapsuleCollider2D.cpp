/*
 * Builds a capsule as a box for the straight part plus a circle at each end, or as a single circle
 * when no straight part remains. Setters rebuild the fixtures only on a real change.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

#include "engine/physics/detail/ShapeBuilder.h"

namespace Engine {

void CapsuleCollider2D::size(Vector2 value) {
    if (value == m_size) return;
    m_size = value;
    ShapeChanged();
}

void CapsuleCollider2D::direction(CapsuleDirection2D value) {
    if (value == m_direction) return;
    m_direction = value;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    const Vector2 scale = builder.scale();
    const Vector2 center = Vector2::Scale(offset(), scale);
    const bool vertical = m_direction == CapsuleDirection2D::Vertical;
    const float across = std::fabs((vertical ? m_size.x : m_size.y) * (vertical ? scale.x : scale.y));
    const float along = std::fabs((vertical ? m_size.y : m_size.x) * (vertical ? scale.y : scale.x));
    const float radius = across * 0.5f;
    // Default size (0.5, 1) at scale 1: across 0.5, along 1, radius 0.25, halfStraight 0.25, so
    // the circles reach y = ±0.5.
    const float halfStraight = (along - across) * 0.5f;
    // Also keeps a box of zero or negative length from being built.
    if (halfStraight <= 0.0f) {
        builder.AddCircle(center, radius);
        return;
    }
    const Vector2 axis = vertical ? Vector2::up() : Vector2::right();
    builder.AddBox(center, vertical ? Vector2{radius, halfStraight} : Vector2{halfStraight, radius});
    builder.AddCircle(center + axis * halfStraight, radius);
    builder.AddCircle(center - axis * halfStraight, radius);
}

}  // namespace Engine
