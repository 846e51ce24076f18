#pragma once
// LayerContactFilter: lets Box2D make contacts only between fixtures whose
// layers collide in the matrix (Box2D's own category bits are 16 wide).

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/LayerCollisionMatrix.h"

namespace Engine::detail {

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
