#pragma once
// ShapeBuilder: collects the Box2D shapes of one collider, placed in the
// frame of the body they go on. Colliders describe themselves in their own
// object's frame, already scaled; the builder turns that into body space.

#include <functional>
#include <variant>
#include <vector>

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

    // Sizes below Box2D's linear slop are raised to it: Box2D cannot collide
    // (and divides by the area of) degenerate shapes.
    void AddCircle(Vector2 center, float radius);
    void AddBox(Vector2 center, Vector2 halfExtents);

    void ForEachShape(const std::function<void(const b2Shape&)>& visit) const;

private:
    Vector2 m_scale;
    b2Transform m_placement;
    std::vector<std::variant<b2CircleShape, b2PolygonShape>> m_shapes;
};

}  // namespace Engine::detail
