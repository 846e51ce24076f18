/*
 * Queries the broad phase with the box of each fixture on an enabled kinematic body, and passes
 * the real overlaps that involve a sensor to the tracker. The whole walk sits between BeginScan
 * and EndScan, so overlaps it no longer finds come to an end.
 */
#include "engine/physics/detail/KinematicTriggerScan.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include "engine/physics/detail/FixtureOwner.h"
#include "engine/physics/detail/LayerContactFilter.h"

namespace Engine::detail {
namespace {

class OverlapScan final : public b2QueryCallback {
public:
    OverlapScan(const b2Fixture& fixture, const LayerCollisionMatrix& layers, ContactTracker& tracker)
        : m_fixture(fixture), m_layers(layers), m_tracker(tracker) {}

    // Two kinematic bodies find each other from both sides; the tracker orders the pair by id, so
    // the second report changes nothing. Returning true keeps the query going to the next
    // candidate.
    bool ReportFixture(b2Fixture* candidate) override {
        const b2Body& own = *m_fixture.GetBody();
        const b2Body& other = *candidate->GetBody();
        // Box2D itself reports everything that touches a dynamic body.
        if (&other == &own || other.GetType() == b2_dynamicBody) return true;
        if (!m_fixture.IsSensor() && !candidate->IsSensor()) return true;
        if (!LayersCollide(m_layers, m_fixture, *candidate)) return true;
        // The query compares only enlarged boxes, so the shapes themselves decide.
        if (b2TestOverlap(m_fixture.GetShape(), 0, candidate->GetShape(), 0, own.GetTransform(),
                          other.GetTransform())) {
            m_tracker.ReportScanOverlap(ColliderOf(m_fixture), ColliderOf(*candidate));
        }
        return true;
    }

private:
    const b2Fixture& m_fixture;
    const LayerCollisionMatrix& m_layers;
    ContactTracker& m_tracker;
};

}  // namespace

void ScanKinematicTriggers(const b2World& world, const LayerCollisionMatrix& layers, ContactTracker& tracker) {
    tracker.BeginScan();
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        // A disabled body has no proxies in the broad phase, so its fixtures have no box to query
        // with.
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            OverlapScan scan(*fixture, layers, tracker);
            world.QueryAABB(&scan, fixture->GetAABB(0));
        }
    }
    tracker.EndScan();
}

}  // namespace Engine::detail
