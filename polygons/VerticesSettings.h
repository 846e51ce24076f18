#pragma once
// How finely rounded corners are cut into segments: the arc length each
// segment aims for (local units) and the most segments one corner may get.

#include <cstdint>

#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

class VerticesSettings {
public:
    // The all-zero record (0 units, at most 0 segments).
    constexpr VerticesSettings() = default;

    [[nodiscard]] static VerticesSettings DefaultValues();
    [[nodiscard]] static VerticesSettings Custom(float unitsPerVertexInRounds, std::int32_t maxVerticesInRound);

    [[nodiscard]] float unitsPerVertexInRounds() const { return m_unitsPerVertexInRounds; }
    void unitsPerVertexInRounds(float value) { m_unitsPerVertexInRounds = value; }
    [[nodiscard]] std::int32_t maxVerticesInRound() const { return m_maxVerticesInRound; }
    void maxVerticesInRound(std::int32_t value) { m_maxVerticesInRound = value; }

    // Clamps the units to at least 0 and turns a maximum below 2 into 1.
    void OnValidate();
    [[nodiscard]] bool Equals(const VerticesSettings& other) const;
    [[nodiscard]] std::int32_t GetHashCode() const;

private:
    constexpr VerticesSettings(float units, std::int32_t maxVertices)
        : m_unitsPerVertexInRounds(units), m_maxVerticesInRound(maxVertices) {}

    float m_unitsPerVertexInRounds = 0.0f;
    std::int32_t m_maxVerticesInRound = 0;
};

// Inline: the mesh cache hashes and compares keys on every request.
inline bool VerticesSettings::Equals(const VerticesSettings& other) const {
    return m_unitsPerVertexInRounds == other.m_unitsPerVertexInRounds &&
           m_maxVerticesInRound == other.m_maxVerticesInRound;
}

inline std::int32_t VerticesSettings::GetHashCode() const {
    return detail::Hash(m_unitsPerVertexInRounds) ^ detail::Hash(m_maxVerticesInRound);
}

}  // namespace QModules::ProceduralPolygons
