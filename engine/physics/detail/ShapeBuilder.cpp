#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>

#include <box2d/b2_common.h>

#include "engine/physics/detail/Box2DMath.h"

namespace Engine::detail {

void ShapeBuilder::AddCircle(Vector2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = b2Mul(m_placement, ToB2(center));
    circle.m_radius = std::max(radius, b2_linearSlop);
    m_shapes.at(m_count++) = circle;
}

void ShapeBuilder::AddBox(Vector2 center, Vector2 halfExtents) {
    b2PolygonShape box;
    box.SetAsBox(std::max(halfExtents.x, b2_linearSlop), std::max(halfExtents.y, b2_linearSlop),
                 b2Mul(m_placement, ToB2(center)), m_placement.q.GetAngle());
    m_shapes.at(m_count++) = box;
}

void ShapeBuilder::ForEachShape(const std::function<void(const b2Shape&)>& visit) const {
    for (std::size_t i = 0; i < m_count; ++i) {
        std::visit([&visit](const b2Shape& s) { visit(s); }, m_shapes[i]);
    }
}

}  // namespace Engine::detail
