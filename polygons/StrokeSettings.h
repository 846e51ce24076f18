#pragma once
// The outline band of a polygon graphic: its width and placement relative to
// the outline, its colour, the fades on both of its sides and how a texture
// tiles along it. Lengths are in local units, colours RGBA in 0..1.

#include <cstdint>

#include "engine/core/Math.h"
#include "polygons/LineWidth.h"
#include "polygons/StrokeTilingSettings.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

class StrokeSettings {
public:
    // The all-zero record: no stroke, width 0 Outside, transparent black, no
    // fade, the all-zero tiling. It is what a switched-off stroke looks like
    // in a mesh key.
    StrokeSettings() = default;

    [[nodiscard]] static StrokeSettings WithoutStroke();
    [[nodiscard]] static StrokeSettings DefaultValues();
    [[nodiscard]] static StrokeSettings Colored(Engine::Color color, float width, OutlinePosition position);
    [[nodiscard]] static StrokeSettings Custom(LineWidth strokeLine, Engine::Color color, LineWidth antialiasing,
                                               StrokeTilingSettings tiling);

    [[nodiscard]] bool hasStroke() const { return m_hasStroke; }
    void hasStroke(bool value) { m_hasStroke = value; }
    [[nodiscard]] float width() const { return m_stroke.width(); }
    void width(float value) { m_stroke.width(value); }
    [[nodiscard]] OutlinePosition position() const { return m_stroke.position(); }
    void position(OutlinePosition value) { m_stroke.position(value); }
    [[nodiscard]] Engine::Color color() const { return m_color; }
    void color(Engine::Color value) { m_color = value; }
    [[nodiscard]] float antialiasingWidth() const { return m_antialiasing.width(); }
    void antialiasingWidth(float value) { m_antialiasing.width(value); }
    [[nodiscard]] OutlinePosition antialiasingPosition() const { return m_antialiasing.position(); }
    void antialiasingPosition(OutlinePosition value) { m_antialiasing.position(value); }
    [[nodiscard]] const StrokeTilingSettings& tilingSettings() const { return m_tiling; }
    void tilingSettings(const StrokeTilingSettings& value) { m_tiling = value; }
    [[nodiscard]] bool tiling() const { return m_tiling.hasTiling(); }
    void tiling(bool value) { m_tiling.hasTiling(value); }
    [[nodiscard]] Engine::Vector2 tilingScale() const { return m_tiling.scale(); }
    void tilingScale(Engine::Vector2 value) { m_tiling.scale(value); }
    [[nodiscard]] Engine::Vector2 tilingOffset() const { return m_tiling.offset(); }
    void tilingOffset(Engine::Vector2 value) { m_tiling.offset(value); }
    [[nodiscard]] bool tilingRotate() const { return m_tiling.rotated(); }
    void tilingRotate(bool value) { m_tiling.rotated(value); }

    // This record when the stroke is on, otherwise the all-zero record.
    [[nodiscard]] StrokeSettings normalizedForKey() const;

    // Clamps negative stroke and fade widths to 0.
    void OnValidate();
    // Colours, tiling scale and offset compare within a small tolerance,
    // everything else exactly.
    [[nodiscard]] bool Equals(const StrokeSettings& other) const;
    [[nodiscard]] std::int32_t GetHashCode() const;

private:
    StrokeSettings(bool hasStroke, LineWidth stroke, Engine::Color color, LineWidth antialiasing,
                   StrokeTilingSettings tiling);

    bool m_hasStroke = false;
    LineWidth m_stroke;
    Engine::Color m_color = Engine::Color::clear();
    LineWidth m_antialiasing;
    StrokeTilingSettings m_tiling;
};

// Inline: every mesh fill builds a key, and the cache hashes and compares
// keys on every request.
inline StrokeSettings StrokeSettings::normalizedForKey() const { return m_hasStroke ? *this : StrokeSettings{}; }

inline bool StrokeSettings::Equals(const StrokeSettings& other) const {
    return m_hasStroke == other.m_hasStroke && m_stroke.Equals(other.m_stroke) &&
           detail::NearlyEqual(m_color, other.m_color) && m_antialiasing.Equals(other.m_antialiasing) &&
           m_tiling.Equals(other.m_tiling);
}

inline std::int32_t StrokeSettings::GetHashCode() const {
    return detail::Hash(m_hasStroke) ^ m_stroke.GetHashCode() ^ detail::HashColor(m_color) ^
           m_antialiasing.GetHashCode() ^ m_tiling.GetHashCode();
}

}  // namespace QModules::ProceduralPolygons
