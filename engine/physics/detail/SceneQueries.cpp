#include "engine/physics/detail/SceneQueries.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/physics/detail/Box2DMath.h"
#include "engine/physics/detail/FixtureOwner.h"
#include "engine/physics/detail/LayerRoster.h"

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
// shape test. `report` gets each hit (the input it was cast with and the
// output) and returns the fraction to clip the ray to.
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
        return m_report(fixture, input, output);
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

b2Vec2 RayPoint(const b2RayCastInput& input, float fraction) {
    return (1.0f - fraction) * input.p1 + fraction * input.p2;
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

bool SceneQueries::GatherFew(Vector2 lower, Vector2 upper, LayerMask layerMask) {
    if (!m_roster.Collect(layerMask, kFewColliders, m_fewColliders)) return false;
    m_candidates.clear();
    // The broad phase's boxes hold the shapes with room to spare; this
    // margin keeps the shapes' own boxes from missing by rounding.
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    b2AABB box;
    box.lowerBound = ToB2(lower) - margin;
    box.upperBound = ToB2(upper) + margin;
    for (const Collider2D* collider : m_fewColliders) {
        for (const b2Fixture* fixture : collider->m_fixtures) {
            const b2Body& body = *fixture->GetBody();
            if (!body.IsEnabled()) continue;  // not in the broad phase
            // Every shape here is a circle or a polygon: one child.
            b2AABB shapeBox;
            fixture->GetShape()->ComputeAABB(&shapeBox, body.GetTransform(), 0);
            if (b2TestOverlap(shapeBox, box)) m_candidates.push_back(fixture);
        }
    }
    return true;
}

bool SceneQueries::HasEquallyNear() {
    std::sort(m_found.begin(), m_found.end(), [](const Found& a, const Found& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.separation < b.separation;
    });
    for (size_t i = 0; i < m_found.size(); ++i) {
        const Found& found = m_found[i];
        if (std::isnan(found.distance) || std::isnan(found.separation)) return true;
        if (i > 0 && found.distance == m_found[i - 1].distance && found.separation == m_found[i - 1].separation) {
            return true;
        }
    }
    return false;
}

template <class Test>
void SceneQueries::FindAmong(Vector2 lower, Vector2 upper, LayerMask layerMask, Test&& test) {
    m_found.clear();
    if (GatherFew(lower, upper, layerMask)) {
        test();
        if (!HasEquallyNear()) return;
        m_found.clear();
    }
    GatherCandidates(lower, upper, layerMask);
    test();
}

template <class Write>
int SceneQueries::TakeNearest(size_t capacity, Write&& write) {
    // A stable sort would take a temporary buffer from the heap on every
    // query; the report order as the last key gives the same order.
    for (size_t i = 0; i < m_found.size(); ++i) m_found[i].order = i;
    std::sort(m_found.begin(), m_found.end(), [](const Found& a, const Found& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.separation != b.separation) return a.separation < b.separation;
        return a.order < b.order;
    });
    // Only a collider of several fixtures (a capsule) can be found twice, and
    // those are few: only they are looked up among the ones taken before.
    m_taken.clear();
    int written = 0;
    for (const Found& found : m_found) {
        if (static_cast<size_t>(written) == capacity) break;
        if (found.collider->m_fixtures.size() > 1) {
            if (std::find(m_taken.begin(), m_taken.end(), found.collider) != m_taken.end()) continue;
            m_taken.push_back(found.collider);
        }
        write(found, static_cast<size_t>(written));
        ++written;
    }
    return written;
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

    b2CircleShape cast;
    cast.m_radius = radius;
    b2ShapeCastInput input;
    input.proxyB.Set(&cast, 0);
    input.transformB.Set(ToB2(origin), 0.0f);
    input.translationB = ToB2(translation);
    FindAmong(Min(origin, origin + translation) - reach, Max(origin, origin + translation) + reach, layerMask,
              [&] { CastAtCandidates(origin, radius, unit, length, input); });
    return WriteHits(length, results);
}

void SceneQueries::CastAtCandidates(Vector2 origin, float radius, Vector2 unit, float length,
                                    b2ShapeCastInput& input) {
    const Vector2 translation = unit * length;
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
}

int SceneQueries::Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                          LayerMask layerMask) {
    m_found.clear();
    if (results.empty()) return 0;
    const Vector2 unit = direction.normalized();
    const float length = unit == Vector2::zero() ? 0.0f : CastLength(distance);
    const Vector2 end = origin + unit * length;
    b2RayCastInput ray;
    ray.p1 = ToB2(origin);
    ray.p2 = ToB2(end);
    ray.maxFraction = 1.0f;

    // Box2D's ray casts skip the shapes they start in; those are hit at once.
    const auto hitInside = [&] {
        for (const b2Fixture* fixture : m_candidates) {
            if (fixture->TestPoint(ray.p1)) m_found.push_back({&ColliderOf(*fixture), 0.0f, 0.0f, origin, -unit});
        }
    };
    // A start inside a collider is the nearest hit there can be.
    const bool nearestOnly = results.size() == 1;
    const auto castsRay = [&] { return length > 0.0f && !(nearestOnly && !m_found.empty()); };
    const auto keep = [&](const b2Fixture& fixture, const b2RayCastInput& input, const b2RayCastOutput& output) {
        m_found.push_back({&ColliderOf(fixture), output.fraction * length, 0.0f,
                           ToVector2(RayPoint(input, output.fraction)), ToVector2(output.normal)});
    };

    // The few colliders' hits along the whole ray hold the nearest one
    // that the clipped walk of the broad phase finds.
    if (GatherFew(Min(origin, end), Max(origin, end), layerMask)) {
        hitInside();
        if (castsRay()) {
            for (const b2Fixture* fixture : m_candidates) {
                b2RayCastOutput output;
                if (fixture->RayCast(&output, ray, 0)) keep(*fixture, ray, output);
            }
        }
        if (!HasEquallyNear()) return WriteHits(length, results);
        m_found.clear();
    }
    GatherCandidates(origin, origin, layerMask);
    hitInside();
    if (castsRay()) {
        auto report = [&](const b2Fixture& fixture, const b2RayCastInput& input, const b2RayCastOutput& output) {
            keep(fixture, input, output);
            // Only a nearer hit matters when one is asked for (an equal one
            // is still reported, and the first of them kept, as without the
            // clipping); else go on to the end of the ray.
            return nearestOnly ? output.fraction : 1.0f;
        };
        MaskedRay walk(m_world.GetContactManager().m_broadPhase, layerMask, report);
        m_world.GetContactManager().m_broadPhase.RayCast(&walk, ray);
    }
    return WriteHits(length, results);
}

int SceneQueries::OverlapCircle(Vector2 point, float radius, std::span<WeakRef<Collider2D>> results,
                                LayerMask layerMask) {
    m_found.clear();
    if (results.empty()) return 0;
    radius = Radius(radius);
    FindAmong(point - Vector2{radius, radius}, point + Vector2{radius, radius}, layerMask, [&] {
        for (const b2Fixture* fixture : m_candidates) {
            const SurfacePoint nearest = NearestSurface(*fixture, point);
            if (nearest.distance <= radius) {
                m_found.push_back({&ColliderOf(*fixture), nearest.distance, nearest.distance, nearest.point, {}});
            }
        }
    });
    return WriteColliders(results);
}

int SceneQueries::OverlapArea(Vector2 pointA, Vector2 pointB, std::span<WeakRef<Collider2D>> results,
                              LayerMask layerMask) {
    m_found.clear();
    if (results.empty()) return 0;
    const Vector2 lower = Min(pointA, pointB);
    const Vector2 upper = Max(pointA, pointB);
    const Vector2 centre = (lower + upper) * 0.5f;
    const Vector2 half = (upper - lower) * 0.5f;
    b2PolygonShape area;
    area.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop), ToB2(centre), 0.0f);
    FindAmong(lower, upper, layerMask, [&] {
        for (const b2Fixture* fixture : m_candidates) {
            b2DistanceInput input;
            SetSurfaceProxy(input.proxyA, *fixture);
            input.proxyB.Set(&area, 0);
            input.proxyB.m_radius = 0.0f;
            input.transformA = fixture->GetBody()->GetTransform();
            input.transformB.SetIdentity();
            input.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance > 0.0f) continue;
            const SurfacePoint nearest = NearestSurface(*fixture, centre);
            m_found.push_back({&ColliderOf(*fixture), nearest.distance, nearest.distance, nearest.point, {}});
        }
    });
    return WriteColliders(results);
}

int SceneQueries::WriteColliders(std::span<WeakRef<Collider2D>> results) {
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
