#pragma once
// ShapeBuilder: collects the Box2D shapes of one collider, placed in the
// frame of the body they go on. Colliders describe themselves in their own
// object's frame, already scaled; the builder turns that into body space.

#include <array>
#include <cstddef>
#include <functional>
#include <variant>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Math.h"

namespace Engine::detail {

class ShapeBuilder {
public:
    // `scale`: the world scale of the collider's object (x and y, signed);
    // `placement`: that object's frame in the body's frame.
    ShapeBuilder(Vector2 scale, const b2Transform& placement) : m_scale(scale), m_placement(placement) {}

    [[nodiscard]] Vector2 scale() const { return m_scale; }

    // A capsule, the most complex collider, is a box and two circles; the
    // shapes are kept in place, as colliders that follow a changing scale
    // are built again every frame.
    static constexpr std::size_t kMaxShapes = 3;

    // Sizes below Box2D's linear slop are raised to it: Box2D cannot collide
    // (and divides by the area of) degenerate shapes. At most kMaxShapes in all.
    void AddCircle(Vector2 center, float radius);
    void AddBox(Vector2 center, Vector2 halfExtents);

    void ForEachShape(const std::function<void(const b2Shape&)>& visit) const;

private:
    Vector2 m_scale;
    b2Transform m_placement;
    std::array<std::variant<b2CircleShape, b2PolygonShape>, kMaxShapes> m_shapes;
    std::size_t m_count = 0;
};

}  // namespace Engine::detail
