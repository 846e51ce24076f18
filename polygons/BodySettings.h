#pragma once
// The fill of a polygon graphic: whether it has one, its colour and the fade
// at its edge. Colours are RGBA in 0..1; the fade width is in local units.

#include <cstdint>

#include "engine/core/Math.h"
#include "polygons/LineWidth.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

class BodySettings {
public:
    // The all-zero record: no body, transparent black, no fade (width 0,
    // Outside). It is what a switched-off body looks like in a mesh key.
    BodySettings() = default;

    [[nodiscard]] static BodySettings WithoutBody();
    [[nodiscard]] static BodySettings DefaultValues();
    [[nodiscard]] static BodySettings Colored(Engine::Color color);
    [[nodiscard]] static BodySettings Custom(Engine::Color color, LineWidth antialiasing);

    [[nodiscard]] bool hasBody() const { return m_hasBody; }
    void hasBody(bool value) { m_hasBody = value; }
    [[nodiscard]] Engine::Color color() const { return m_color; }
    void color(Engine::Color value) { m_color = value; }
    [[nodiscard]] float antialiasingWidth() const { return m_antialiasing.width(); }
    void antialiasingWidth(float value) { m_antialiasing.width(value); }
    [[nodiscard]] OutlinePosition antialiasingPosition() const { return m_antialiasing.position(); }
    void antialiasingPosition(OutlinePosition value) { m_antialiasing.position(value); }

    // This record when the body is on, otherwise the all-zero record, so that
    // every switched-off body compares equal.
    [[nodiscard]] BodySettings normalizedForKey() const;

    // Clamps a negative fade width to 0.
    void OnValidate();
    // Colours compare within a small tolerance, everything else exactly.
    [[nodiscard]] bool Equals(const BodySettings& other) const;
    [[nodiscard]] std::int32_t GetHashCode() const;

private:
    BodySettings(bool hasBody, Engine::Color color, LineWidth antialiasing);

    bool m_hasBody = false;
    Engine::Color m_color = Engine::Color::clear();
    LineWidth m_antialiasing;
};

// Inline: every mesh fill builds a key, and the cache hashes and compares
// keys on every request.
inline BodySettings BodySettings::normalizedForKey() const { return m_hasBody ? *this : BodySettings{}; }

inline bool BodySettings::Equals(const BodySettings& other) const {
    return m_hasBody == other.m_hasBody && detail::NearlyEqual(m_color, other.m_color) &&
           m_antialiasing.Equals(other.m_antialiasing);
}

inline std::int32_t BodySettings::GetHashCode() const {
    return detail::Hash(m_hasBody) ^ detail::HashColor(m_color) ^ m_antialiasing.GetHashCode();
}

}  // namespace QModules::ProceduralPolygons
