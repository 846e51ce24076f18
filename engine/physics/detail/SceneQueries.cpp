#include "engine/physics/detail/SceneQueries.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/physics/detail/Box2DMath.h"
#include "engine/physics/detail/FixtureOwner.h"

namespace Engine::detail {
namespace {

template <class Visit>
class QueryVisitor final : public b2QueryCallback {
public:
    explicit QueryVisitor(Visit& visit) : m_visit(visit) {}
    bool ReportFixture(b2Fixture* fixture) override {
        m_visit(*fixture);
        return true;
    }

private:
    Visit& m_visit;
};

// Walks the broad phase along a ray as b2World::RayCast does, but looks at
// a fixture's layer before its shape: fixtures outside the mask cost no
// shape test. `report` gets each hit and returns the fraction to clip the
// ray to.
template <class Report>
class MaskedRay {
public:
    MaskedRay(const b2BroadPhase& broadPhase, LayerMask layerMask, Report& report)
        : m_broadPhase(broadPhase), m_layerMask(layerMask), m_report(report) {}

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(m_broadPhase.GetUserData(proxyId));
        const b2Fixture& fixture = *proxy->fixture;
        if (!m_layerMask.Contains(LayerOf(fixture))) return input.maxFraction;
        b2RayCastOutput output;
        if (!fixture.RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
        const float fraction = output.fraction;
        const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
        return m_report(fixture, point, output.normal, fraction);
    }

private:
    const b2BroadPhase& m_broadPhase;
    LayerMask m_layerMask;
    Report& m_report;
};

float CastLength(float distance) {
    if (!(distance > 0.0f)) return 0.0f;  // also NaN
    return std::min(distance, SceneQueries::kMaxDistance);
}

float Radius(float radius) { return radius > 0.0f ? radius : 0.0f; }

struct SurfacePoint {
    float distance;  // 0 when the centre lies inside
    Vector2 point;
};

// Box2D gives polygons a skin (b2_polygonRadius) for its contact solver;
// queries measure to the polygon itself. (Set in place: a proxy may point
// into its own buffer, so it must not be copied.)
void SetSurfaceProxy(b2DistanceProxy& proxy, const b2Fixture& fixture) {
    proxy.Set(fixture.GetShape(), 0);
    if (fixture.GetType() == b2Shape::e_polygon) proxy.m_radius = 0.0f;
}

SurfacePoint NearestSurface(const b2Fixture& fixture, Vector2 centre) {
    b2CircleShape point;
    point.m_radius = 0.0f;
    b2DistanceInput input;
    SetSurfaceProxy(input.proxyA, fixture);
    input.proxyB.Set(&point, 0);
    input.transformA = fixture.GetBody()->GetTransform();
    input.transformB.Set(ToB2(centre), 0.0f);
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return {output.distance, ToVector2(output.pointA)};
}

Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

}  // namespace

void SceneQueries::GatherCandidates(Vector2 lower, Vector2 upper, LayerMask layerMask) {
    m_candidates.clear();
    auto collect = [&](const b2Fixture& fixture) {
        if (layerMask.Contains(LayerOf(fixture))) m_candidates.push_back(&fixture);
    };
    QueryVisitor visitor(collect);
    b2AABB box;
    box.lowerBound = ToB2(lower);
    box.upperBound = ToB2(upper);
    m_world.QueryAABB(&visitor, box);
}

template <class Write>
int SceneQueries::TakeNearest(size_t capacity, Write&& write) {
    std::stable_sort(m_found.begin(), m_found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.separation < b.separation;
    });
    // Most colliders have one fixture, so the taken list stays short and a
    // linear look-up beats hashing (and allocates nothing once warm).
    m_taken.clear();
    for (const Found& found : m_found) {
        if (m_taken.size() == capacity) break;
        if (std::find(m_taken.begin(), m_taken.end(), found.collider) != m_taken.end()) continue;
        m_taken.push_back(found.collider);
        write(found, m_taken.size() - 1);
    }
    return static_cast<int>(m_taken.size());
}

int SceneQueries::WriteHits(float castLength, std::span<RaycastHit2D> results) {
    return TakeNearest(results.size(), [&](const Found& found, size_t index) {
        const float fraction = castLength > 0.0f ? found.distance / castLength : 0.0f;
        results[index] = RaycastHit2D(*found.collider, found.point, found.normal, found.distance, fraction);
    });
}

int SceneQueries::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                             std::span<RaycastHit2D> results, LayerMask layerMask) {
    m_found.clear();
    if (results.empty()) return 0;
    radius = Radius(radius);
    const Vector2 unit = direction.normalized();
    const float length = unit == Vector2::zero() ? 0.0f : CastLength(distance);
    const Vector2 translation = unit * length;
    const Vector2 reach{radius, radius};
    GatherCandidates(Min(origin, origin + translation) - reach, Max(origin, origin + translation) + reach, layerMask);

    b2CircleShape cast;
    cast.m_radius = radius;
    b2ShapeCastInput input;
    input.proxyB.Set(&cast, 0);
    input.transformB.Set(ToB2(origin), 0.0f);
    input.translationB = ToB2(translation);
    for (const b2Fixture* fixture : m_candidates) {
        Collider2D& collider = ColliderOf(*fixture);
        const SurfacePoint start = NearestSurface(*fixture, origin);
        if (start.distance <= radius) {
            // Overlapping at the start: hit at once.
            const bool inside = start.distance <= 0.0f;
            m_found.push_back({&collider, 0.0f, start.distance, inside ? origin : start.point,
                               inside ? -unit : (origin - start.point).normalized()});
            continue;
        }
        if (length <= 0.0f) continue;
        SetSurfaceProxy(input.proxyA, *fixture);
        input.transformA = fixture->GetBody()->GetTransform();
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) continue;
        // The point and normal come from the shape's surface nearest to the
        // circle where it stops, whatever b2ShapeCast reports about them.
        const Vector2 centre = origin + translation * output.lambda;
        const SurfacePoint touch = NearestSurface(*fixture, centre);
        const Vector2 normal = (centre - touch.point).normalized();
        m_found.push_back({&collider, output.lambda * length, start.distance, touch.point,
                           normal == Vector2::zero() ? -unit : normal});
    }
    return WriteHits(length, results);
}

int SceneQueries::Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                          LayerMask layerMask) {
    m_found.clear();
    if (results.empty()) return 0;
    const Vector2 unit = direction.normalized();
    const float length = unit == Vector2::zero() ? 0.0f : CastLength(distance);

    // Box2D's ray casts skip the shapes they start in; those are hit at once.
    GatherCandidates(origin, origin, layerMask);
    for (const b2Fixture* fixture : m_candidates) {
        if (fixture->TestPoint(ToB2(origin))) m_found.push_back({&ColliderOf(*fixture), 0.0f, 0.0f, origin, -unit});
    }
    // A start inside a collider is the nearest hit there can be.
    const bool nearestOnly = results.size() == 1;
    if (length > 0.0f && !(nearestOnly && !m_found.empty())) {
        auto report = [&](const b2Fixture& fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            m_found.push_back({&ColliderOf(fixture), fraction * length, 0.0f, ToVector2(point), ToVector2(normal)});
            // Only a nearer hit matters when one is asked for (an equal one
            // is still reported, and the first of them kept, as without the
            // clipping); else go on to the end of the ray.
            return nearestOnly ? fraction : 1.0f;
        };
        MaskedRay ray(m_world.GetContactManager().m_broadPhase, layerMask, report);
        b2RayCastInput input;
        input.p1 = ToB2(origin);
        input.p2 = ToB2(origin + unit * length);
        input.maxFraction = 1.0f;
        m_world.GetContactManager().m_broadPhase.RayCast(&ray, input);
    }
    return WriteHits(length, results);
}

int SceneQueries::OverlapCircle(Vector2 point, float radius, std::span<WeakRef<Collider2D>> results,
                                LayerMask layerMask) {
    m_found.clear();
    if (results.empty()) return 0;
    radius = Radius(radius);
    GatherCandidates(point - Vector2{radius, radius}, point + Vector2{radius, radius}, layerMask);
    for (const b2Fixture* fixture : m_candidates) {
        const SurfacePoint nearest = NearestSurface(*fixture, point);
        if (nearest.distance <= radius) {
            m_found.push_back({&ColliderOf(*fixture), nearest.distance, nearest.distance, nearest.point, {}});
        }
    }
    return TakeNearest(results.size(), [&](const Found& found, size_t index) { results[index] = *found.collider; });
}

Collider2D* SceneQueries::OverlapPoint(Vector2 point, LayerMask layerMask) {
    GatherCandidates(point, point, layerMask);
    for (const b2Fixture* fixture : m_candidates) {
        if (fixture->TestPoint(ToB2(point))) return &ColliderOf(*fixture);
    }
    return nullptr;
}

}  // namespace Engine::detail
