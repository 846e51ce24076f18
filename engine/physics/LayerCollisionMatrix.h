#pragma once
// LayerCollisionMatrix: which pairs of physics layers collide (all do at
// first). Symmetric; 32 x 32. Layers outside 0..31 are refused with
// std::out_of_range.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();

    void Ignore(int layerA, int layerB, bool ignore);
    [[nodiscard]] bool IsIgnored(int layerA, int layerB) const;
    // Same as !IsIgnored, without the range check; for the contact filter,
    // which only sees layers the game objects already validated.
    [[nodiscard]] bool Collides(int layerA, int layerB) const {
        return (m_collides[static_cast<std::size_t>(layerA)] >> layerB & 1u) != 0;
    }

private:
    std::array<std::uint32_t, 32> m_collides;
};

}  // namespace Engine
