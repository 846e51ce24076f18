#pragma once
// LayerContactFilter: lets Box2D make contacts only between fixtures whose
// layers collide in the matrix (Box2D's own category bits are 16 wide).
//
// Box2D 2.4.1 walks one body's whole contact list for every pair of
// overlapping boxes before it asks this filter; the library offers no way to
// ask first, and redefining its pair callback would replace it for every
// other user of Box2D in the program too.

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/LayerCollisionMatrix.h"

namespace Engine::detail {

// By the layers the fixtures were filtered with (FixtureOwner.h): for the
// step and what runs right after it.
[[nodiscard]] bool LayersCollide(const LayerCollisionMatrix& matrix, const b2Fixture& a, const b2Fixture& b);

class LayerContactFilter final : public b2ContactFilter {
public:
    explicit LayerContactFilter(const LayerCollisionMatrix& matrix) : m_matrix(matrix) {}
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        return LayersCollide(m_matrix, *fixtureA, *fixtureB);
    }

private:
    const LayerCollisionMatrix& m_matrix;
};

}  // namespace Engine::detail
