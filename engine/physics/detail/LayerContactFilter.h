#pragma once
// LayerContactFilter: lets Box2D make contacts only between fixtures whose
// layers collide in the matrix (Box2D's own category bits are 16 wide).
//
// Box2D 2.4.1 offers every pair of fixtures whose boxes come to overlap to
// b2ContactManager::AddPair, which walks one body's whole contact list to see
// whether the pair is known before it asks the filter. In a crowd on depth
// layers that never meet most pairs are refused, and the walls' bodies and
// the bodies a black hole piles up have long lists. The engine defines that
// function itself (LayerContactFilter.cpp), and the library, which calls it
// through its symbol table, takes ours: it asks the same questions in a
// cheaper order (same body, the bodies' types, the filter, then both bodies'
// lists side by side, ending with the shorter) and makes and links the new
// contact exactly as Box2D does, so every step gives the same result to the
// last bit. Where a build of Box2D keeps its own (linked statically, or with
// its calls bound inside), Box2D's runs, with the same results.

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
