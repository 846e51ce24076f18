/*
 * Turns the size, offset and world scale into one box shape, and rebuilds the fixtures through
 * ShapeChanged only when the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/detail/ShapeBuilder.h"

namespace Engine {

void BoxCollider2D::size(Vector2 value) {
    if (value == m_size) return;
    m_size = value;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    const Vector2 scale = builder.scale();
    // Half extents; fabs keeps them positive under a mirrored scale.
    const Vector2 half{std::fabs(m_size.x * scale.x) * 0.5f, std::fabs(m_size.y * scale.y) * 0.5f};
    builder.AddBox(Vector2::Scale(offset(), scale), half);
}

}  // namespace Engine
