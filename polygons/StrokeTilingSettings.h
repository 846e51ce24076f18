#pragma once
// How a texture runs along the stroke: scaled and offset in texture space,
// optionally turned by a quarter so that it runs across the band.

#include <cstdint>

#include "engine/core/Math.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

class StrokeTilingSettings {
public:
    // The all-zero record: no tiling, scale and offset (0, 0), not rotated.
    StrokeTilingSettings() = default;

    [[nodiscard]] static StrokeTilingSettings WithoutTiling();
    [[nodiscard]] static StrokeTilingSettings DefaultValues();
    [[nodiscard]] static StrokeTilingSettings Custom(Engine::Vector2 scale, Engine::Vector2 offset, bool rotated);

    [[nodiscard]] bool hasTiling() const { return m_hasTiling; }
    void hasTiling(bool value) { m_hasTiling = value; }
    [[nodiscard]] Engine::Vector2 scale() const { return m_scale; }
    void scale(Engine::Vector2 value) { m_scale = value; }
    [[nodiscard]] Engine::Vector2 offset() const { return m_offset; }
    void offset(Engine::Vector2 value) { m_offset = value; }
    [[nodiscard]] bool rotated() const { return m_rotated; }
    void rotated(bool value) { m_rotated = value; }

    // Scale and offset compare within a small tolerance, the flags exactly.
    [[nodiscard]] bool Equals(const StrokeTilingSettings& other) const;
    [[nodiscard]] std::int32_t GetHashCode() const;

private:
    StrokeTilingSettings(bool hasTiling, Engine::Vector2 scale, Engine::Vector2 offset, bool rotated);

    bool m_hasTiling = false;
    Engine::Vector2 m_scale;
    Engine::Vector2 m_offset;
    bool m_rotated = false;
};

// Inline: the mesh cache hashes and compares keys on every request.
inline bool StrokeTilingSettings::Equals(const StrokeTilingSettings& other) const {
    return m_hasTiling == other.m_hasTiling && detail::NearlyEqual(m_scale, other.m_scale) &&
           detail::NearlyEqual(m_offset, other.m_offset) && m_rotated == other.m_rotated;
}

inline std::int32_t StrokeTilingSettings::GetHashCode() const {
    return detail::Hash(m_hasTiling) ^ detail::HashVector(m_scale) ^ detail::HashVector(m_offset) ^
           detail::Hash(m_rotated);
}

}  // namespace QModules::ProceduralPolygons
