/*
 * Keeps one table of layer names for the process, built on first use, and translates between
 * names, numbers and masks by searching it.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("Layer numbers must be in the range 0 to 31.");
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        // If two layers share a name, the lowest number wins.
        if (names[static_cast<size_t>(layer)] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, which Of turns into an empty mask. Names on layers 0 and 3 give 1
    // | 8 = 9.
    for (const std::string_view name : names) mask = mask | Of(NameToLayer(name));
    return mask;
}

}  // namespace Engine
