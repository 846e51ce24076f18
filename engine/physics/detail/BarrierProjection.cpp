#include "engine/physics/detail/BarrierProjection.h"

#include <algorithm>
#include <limits>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/detail/Box2DMath.h"
#include "engine/physics/detail/FixtureOwner.h"

namespace Engine::detail {
namespace {

// How far along `normal` the shape's farthest point against it lies.
float Reach(const b2Shape& shape, const b2Transform& transform, const b2Vec2& normal) {
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(shape);
        return b2Dot(normal, b2Mul(transform, circle.m_p)) - circle.m_radius;
    }
    // Every other shape the colliders build is a polygon.
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    float reach = std::numeric_limits<float>::max();
    for (int32 i = 0; i < polygon.m_count; ++i) {
        reach = std::min(reach, b2Dot(normal, b2Mul(transform, polygon.m_vertices[i])));
    }
    return reach;
}

}  // namespace

void ProjectOntoBarriers(b2Body& body, std::span<const BarrierLine> lines, const LayerCollisionMatrix& layers) {
    if (body.GetType() != b2_dynamicBody || !body.IsAwake() || !body.IsEnabled()) return;
    for (const BarrierLine& line : lines) {
        const b2Vec2 normal = ToB2(line.normal);
        float depth = 0.0f;
        for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            if (fixture->IsSensor() || !layers.Collides(FilteredLayerOf(*fixture), line.layer)) continue;
            depth = std::max(depth, line.offset - Reach(*fixture->GetShape(), body.GetTransform(), normal));
        }
        if (!(depth > 0.0f)) continue;
        body.SetTransform(body.GetPosition() + depth * normal, body.GetAngle());
        const b2Vec2 velocity = body.GetLinearVelocity();
        const float into = b2Dot(velocity, normal);
        if (into < 0.0f) body.SetLinearVelocity(velocity - into * normal);
    }
}

}  // namespace Engine::detail
