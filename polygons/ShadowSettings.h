#pragma once
// The drop shadow of a polygon graphic: how far its outline lies outside the
// polygon's, how far and in which direction it is moved, its colour and the
// fade at its edge. Lengths in local units; the angle in degrees,
// counter-clockwise from +x.

#include <cstdint>

#include "engine/core/Math.h"
#include "polygons/LineWidth.h"
#include "polygons/detail/ValueHash.h"

namespace QModules::ProceduralPolygons {

class ShadowSettings {
public:
    // The all-zero record: no shadow, zero lengths, transparent black, no
    // fade. It is what a switched-off shadow looks like in a mesh key.
    ShadowSettings() = default;

    [[nodiscard]] static ShadowSettings WithoutShadow();
    // The same as WithoutShadow(): a fresh graphic has no shadow.
    [[nodiscard]] static ShadowSettings DefaultValues();
    [[nodiscard]] static ShadowSettings Custom(float width, float offset, float angle, Engine::Color color,
                                               LineWidth antialiasing);

    [[nodiscard]] bool hasShadow() const { return m_hasShadow; }
    void hasShadow(bool value) { m_hasShadow = value; }
    [[nodiscard]] float width() const { return m_width; }
    void width(float value) { m_width = value; }
    [[nodiscard]] float offset() const { return m_offset; }
    void offset(float value) { m_offset = value; }
    [[nodiscard]] float angle() const { return m_angle; }
    void angle(float value) { m_angle = value; }
    [[nodiscard]] Engine::Color color() const { return m_color; }
    void color(Engine::Color value) { m_color = value; }
    [[nodiscard]] float antialiasingWidth() const { return m_antialiasing.width(); }
    void antialiasingWidth(float value) { m_antialiasing.width(value); }
    [[nodiscard]] OutlinePosition antialiasingPosition() const { return m_antialiasing.position(); }
    void antialiasingPosition(OutlinePosition value) { m_antialiasing.position(value); }

    // This record when the shadow is on, otherwise the all-zero record.
    [[nodiscard]] ShadowSettings normalizedForKey() const;

    // Clamps negative shadow and fade widths to 0.
    void OnValidate();
    // Colours compare within a small tolerance, everything else exactly.
    [[nodiscard]] bool Equals(const ShadowSettings& other) const;
    [[nodiscard]] std::int32_t GetHashCode() const;

private:
    ShadowSettings(bool hasShadow, float width, float offset, float angle, Engine::Color color, LineWidth antialiasing);

    bool m_hasShadow = false;
    float m_width = 0.0f;
    float m_offset = 0.0f;
    float m_angle = 0.0f;
    Engine::Color m_color = Engine::Color::clear();
    LineWidth m_antialiasing;
};

// Inline: every mesh fill builds a key, and the cache hashes and compares
// keys on every request.
inline ShadowSettings ShadowSettings::normalizedForKey() const { return m_hasShadow ? *this : ShadowSettings{}; }

inline bool ShadowSettings::Equals(const ShadowSettings& other) const {
    return m_hasShadow == other.m_hasShadow && m_width == other.m_width && m_offset == other.m_offset &&
           m_angle == other.m_angle && detail::NearlyEqual(m_color, other.m_color) &&
           m_antialiasing.Equals(other.m_antialiasing);
}

inline std::int32_t ShadowSettings::GetHashCode() const {
    return detail::Hash(m_hasShadow) ^ detail::Hash(m_width) ^ detail::Hash(m_offset) ^ detail::Hash(m_angle) ^
           detail::HashColor(m_color) ^ m_antialiasing.GetHashCode();
}

}  // namespace QModules::ProceduralPolygons
