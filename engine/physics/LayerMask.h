#pragma once
// LayerMask: a set of physics layers (bit n = layer n, layers 0..31), and the
// process-wide table of layer names.
//
// Masks are plain values; content writes them as numbers. Layer names are
// configuration of the whole program: layer 0 is "Default", the content names
// the others at start-up, before scenes are built. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t value) : m_value(value) {}  // NOLINT: a mask reads naturally as its bits

    [[nodiscard]] static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    // The mask of one layer; an out-of-range layer gives the empty mask.
    [[nodiscard]] static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask{1u << layer} : LayerMask{};
    }

    [[nodiscard]] constexpr std::uint32_t value() const { return m_value; }
    [[nodiscard]] constexpr bool Contains(int layer) const { return (m_value & Of(layer).m_value) != 0; }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask{m_value | other.m_value}; }
    constexpr bool operator==(const LayerMask&) const = default;

    // std::out_of_range for a layer outside 0..31; an empty name unnames it.
    static void SetLayerName(int layer, std::string name);
    // -1 when no layer carries the name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    [[nodiscard]] static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);

private:
    std::uint32_t m_value = 0;
};

}  // namespace Engine
