/*
 * Keeps an unsorted list of colliders per layer, while each collider's slot holds its layer and
 * position. Entries point back at their slots, so a slot must stay at its address while it is
 * listed.
 */
#include "engine/physics/detail/LayerRoster.h"

namespace Engine::detail {

void LayerRoster::Add(Collider2D& collider, Slot& slot, int layer) {
    std::vector<Entry>& entries = m_layers[static_cast<std::size_t>(layer)];
    slot = {layer, entries.size()};
    entries.push_back({&collider, &slot});
}

// Unordered: the last entry fills the gap. Queries do not depend on the
// roster's order (see SceneQueries).
void LayerRoster::Remove(Slot& slot) {
    if (slot.layer < 0) return;
    std::vector<Entry>& entries = m_layers[static_cast<std::size_t>(slot.layer)];
    const Entry moved = entries.back();
    // Removing index 1 of five moves entry 4 to 1 and sets its slot to match; removing the last
    // entry just rewrites itself.
    entries[slot.index] = moved;
    moved.slot->index = slot.index;
    entries.pop_back();
    slot.layer = -1;
}

void LayerRoster::Move(Slot& slot, int layer) {
    if (slot.layer < 0 || slot.layer == layer) return;
    // Fetched before Remove, which overwrites this entry.
    Collider2D& collider = *m_layers[static_cast<std::size_t>(slot.layer)][slot.index].collider;
    Remove(slot);
    Add(collider, slot, layer);
}

bool LayerRoster::Collect(LayerMask mask, std::size_t limit, std::vector<const Collider2D*>& out) const {
    out.clear();
    std::size_t count = 0;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if (mask.Contains(layer)) count += m_layers[static_cast<std::size_t>(layer)].size();
    }
    // Counting first means a refusal leaves the output empty; exactly the limit still passes.
    if (count > limit) return false;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer) {
        if (!mask.Contains(layer)) continue;
        for (const Entry& entry : m_layers[static_cast<std::size_t>(layer)]) out.push_back(entry.collider);
    }
    return true;
}

}  // namespace Engine::detail
