#include "engine/physics/detail/LayerContactFilter.h"

#include "engine/physics/detail/FixtureOwner.h"

namespace Engine::detail {

bool LayersCollide(const LayerCollisionMatrix& matrix, const b2Fixture& a, const b2Fixture& b) {
    return matrix.Collides(FilteredLayerOf(a), FilteredLayerOf(b));
}

}  // namespace Engine::detail
