#pragma once
// SceneQueries: the casts and overlap tests of one world (Physics2D's work).
//
// Each query finds its candidates through Box2D's broad phase, tests them
// exactly, keeps one result per collider (its nearest fixture), orders the
// results by distance (ties in the order of the broad phase, which is
// stable for a given world) and writes the nearest ones into the caller's
// buffer. Triggers are hit like solid colliders; only the layer mask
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
class b2Fixture;

namespace Engine {
class Collider2D;
}

namespace Engine::detail {

class SceneQueries {
public:
    // Longer casts (and infinite ones) are cut to this length: Box2D's
    // arithmetic is float, and no scene is this large.
    static constexpr float kMaxDistance = 100000.0f;

    explicit SceneQueries(const b2World& world) : m_world(world) {}

    int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                   LayerMask layerMask);
    int Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> results,
                LayerMask layerMask);
    int OverlapCircle(Vector2 point, float radius, std::span<WeakRef<Collider2D>> results, LayerMask layerMask);
    [[nodiscard]] Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask);

private:
    struct Found {
        Collider2D* collider;
        float distance;
        float separation;  // from the query's centre to the shape; orders equal distances
        Vector2 point;
        Vector2 normal;
    };

    // The candidates' fixtures whose layer is in the mask.
    void GatherCandidates(Vector2 lower, Vector2 upper, LayerMask layerMask);
    // Orders m_found and hands the nearest result of each collider to
    // `write`, up to `capacity` of them.
    template <class Write>
    int TakeNearest(size_t capacity, Write&& write);
    int WriteHits(float castLength, std::span<RaycastHit2D> results);

    const b2World& m_world;
    std::vector<const b2Fixture*> m_candidates;
    std::vector<Found> m_found;
    std::vector<const Collider2D*> m_taken;
};

}  // namespace Engine::detail
