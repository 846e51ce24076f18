#pragma once
// A band's width and where it lies relative to its reference line; used for
// the stroke and for every antialiasing fade. Lengths are in the graphic's
// local interface units.

#include <cstdint>

#include "polygons/OutlinePosition.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

class LineWidth {
public:
    // Width 0 outside the line: the all-zero record.
    constexpr LineWidth() = default;

    [[nodiscard]] static LineWidth WithoutLine();
    [[nodiscard]] static LineWidth DefaultValues();
    [[nodiscard]] static LineWidth Custom(float width, OutlinePosition position);

    [[nodiscard]] float width() const { return m_width; }
    void width(float value) { m_width = value; }
    [[nodiscard]] OutlinePosition position() const { return m_position; }
    void position(OutlinePosition value) { m_position = value; }

    // Clamps a negative width to 0.
    void OnValidate();
    // Exact comparison: widths are lengths chosen by hand, not results.
    [[nodiscard]] bool Equals(const LineWidth& other) const;
    [[nodiscard]] std::int32_t GetHashCode() const;

private:
    constexpr LineWidth(float width, OutlinePosition position) : m_width(width), m_position(position) {}

    float m_width = 0.0f;
    OutlinePosition m_position = OutlinePosition::Outside;
};

// Inline: the mesh cache hashes and compares keys on every request.
inline bool LineWidth::Equals(const LineWidth& other) const {
    return m_width == other.m_width && m_position == other.m_position;
}

inline std::int32_t LineWidth::GetHashCode() const { return detail::Hash(m_width) ^ detail::Hash(m_position); }

}  // namespace QModules::ProceduralPolygons
