/*
 * Builds one circle, rebuilt on a real radius change.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/ShapeBuilder.h"

namespace Engine {

void CircleCollider2D::radius(float value) {
    if (value == m_radius) return;
    m_radius = value;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
    const Vector2 scale = builder.scale();
    // Radius 0.5 at scale (2, -3) becomes 1.5; the offset is still scaled per axis, sign included.
    builder.AddCircle(Vector2::Scale(offset(), scale), m_radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace Engine
