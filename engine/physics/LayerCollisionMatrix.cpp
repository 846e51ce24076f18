/*
 * Stores the matrix as 32 rows of 32 bits, a set bit meaning the pair collides. Each change writes
 * both orders, so Collides needs one lookup.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <stdexcept>

namespace Engine {
namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("Layer numbers must be in the range 0 to 31.");
}

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() { m_collides.fill(0xFFFFFFFFu); }

void LayerCollisionMatrix::Ignore(int layerA, int layerB, bool ignore) {
    // Both checks precede the writes, so a throw leaves the matrix unchanged.
    CheckLayer(layerA);
    CheckLayer(layerB);
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore) {
        // Ignore(3, 5, true) clears bit 5 of row 3 and bit 3 of row 5.
        m_collides[a] &= ~(1u << layerB);
        m_collides[b] &= ~(1u << layerA);
    } else {
        m_collides[a] |= 1u << layerB;
        m_collides[b] |= 1u << layerA;
    }
}

bool LayerCollisionMatrix::IsIgnored(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return !Collides(layerA, layerB);
}

}  // namespace Engine
