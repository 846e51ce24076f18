#pragma once
// LayerRoster: the colliders in the world on each layer, by their objects'
// live layers. A query on layers that hold only a few colliders (the
// player, the walls) tests those few instead of walking the broad phase
// through a crowd on other layers.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/physics/LayerMask.h"

namespace Engine {
class Collider2D;
}

namespace Engine::detail {

class LayerRoster {
public:
    struct Slot {
        int layer = -1;  // -1: not on the roster
        std::size_t index = 0;
    };

    void Add(Collider2D& collider, Slot& slot, int layer);
    void Remove(Slot& slot);
    void Move(Slot& slot, int layer);

    // The colliders on the mask's layers, when there are at most `limit`
    // of them; false (and `out` left empty) when there are more.
    bool Collect(LayerMask mask, std::size_t limit, std::vector<const Collider2D*>& out) const;

private:
    struct Entry {
        Collider2D* collider;
        Slot* slot;
    };
    std::array<std::vector<Entry>, LayerMask::kLayerCount> m_layers;
};

}  // namespace Engine::detail
