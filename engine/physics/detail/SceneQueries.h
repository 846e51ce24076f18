#pragma once
// SceneQueries: the casts and overlap tests of one world (Physics2D's work).
//
// Each query finds its candidates through Box2D's broad phase, tests them
// exactly, keeps one result per collider (its nearest fixture), orders the
// results by distance (ties in the order of the broad phase, which is
// stable for a given world) and writes the nearest ones into the caller's
// buffer. When the mask's layers hold only a few colliders, those are
// tested directly instead: the exact tests decide the hits either way, so
// the results are the same unless two of them are equally near, where
// only the broad phase knows the order; then the query is made again
// through the broad phase. Triggers are hit like solid colliders; only the layer mask
// selects. The queries see bodies where the last step or transform sync
// left them (and where Rigidbody2D.position put them since).
//
// Not re-entrant; main thread only.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
struct b2ShapeCastInput;
class b2Fixture;

namespace Engine {
class Collider2D;
}

namespace Engine::detail {

class LayerRoster;

class SceneQueries {
public:
    // Longer casts (and infinite ones) are cut to this length: Box2D's
    // arithmetic is float, and no scene is this large.
    static constexpr float kMaxDistance = 100000.0f;
    // The most colliders on a mask's layers that are tested directly.
    static constexpr std::size_t kFewColliders = 8;

    SceneQueries(const b2World& world, const LayerRoster& roster) : m_world(world), m_roster(roster) {}

    int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                   LayerMask layerMask);
    int Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                LayerMask layerMask);
    int OverlapCircle(Vector2 point, float radius, std::span<WeakRef<Collider2D>> results, LayerMask layerMask);
    int OverlapArea(Vector2 pointA, Vector2 pointB, std::span<WeakRef<Collider2D>> results, LayerMask layerMask);
    [[nodiscard]] Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask);

private:
    struct Found {
        Collider2D* collider;
        float distance;
        float separation;  // from the query's centre to the shape; orders equal distances
        Vector2 point;
        Vector2 normal;
        std::size_t order = 0;  // position in m_found before sorting; keeps ties in report order
    };

    // The candidates' fixtures whose layer is in the mask.
    void GatherCandidates(Vector2 lower, Vector2 upper, LayerMask layerMask);
    // The same from the roster when the mask's layers hold few colliders: a
    // superset of the fixtures the exact tests can accept. False when there
    // are more.
    bool GatherFew(Vector2 lower, Vector2 upper, LayerMask layerMask);
    // Fills m_found by `test` over the candidates: from the few colliders
    // when that gives an order-free answer, else from the broad phase.
    template <class Test>
    void FindAmong(Vector2 lower, Vector2 upper, LayerMask layerMask, Test&& test);
    [[nodiscard]] bool HasEquallyNear();
    // Orders m_found and hands the nearest result of each collider to
    // `write`, up to `capacity` of them.
    template <class Write>
    int TakeNearest(size_t capacity, Write&& write);
    int WriteHits(float castLength, std::span<RaycastHit2D> results);
    int WriteColliders(std::span<WeakRef<Collider2D>> results);
    void CastAtCandidates(Vector2 origin, float radius, Vector2 unit, float length, b2ShapeCastInput& input);

    const b2World& m_world;
    const LayerRoster& m_roster;
    std::vector<const Collider2D*> m_fewColliders;
    std::vector<const b2Fixture*> m_candidates;
    std::vector<Found> m_found;
    std::vector<const Collider2D*> m_taken;  // of several fixtures, written already
};

}  // namespace Engine::detail
