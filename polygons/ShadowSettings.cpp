/*
 * Named factories fill the record as given; negative widths stay until OnValidate runs, as it does
 * in SetShadowSettings.
 */
#include "polygons/ShadowSettings.h"

#include <algorithm>

namespace QModules::ProceduralPolygons {

using Engine::Color;

ShadowSettings::ShadowSettings(bool hasShadow, float width, float offset, float angle, Color color,
                               LineWidth antialiasing)
    : m_hasShadow(hasShadow),
      m_width(width),
      m_offset(offset),
      m_angle(angle),
      m_color(color),
      m_antialiasing(antialiasing) {}

ShadowSettings ShadowSettings::WithoutShadow() {
    // The lengths and colour are real values although the shadow is off, so turning hasShadow on
    // gives a visible 5-unit shadow.
    return {false, 5.0f, 5.0f, 0.0f, Color::black(), LineWidth::Custom(1.0f, OutlinePosition::Outside)};
}

ShadowSettings ShadowSettings::DefaultValues() { return WithoutShadow(); }

ShadowSettings ShadowSettings::Custom(float width, float offset, float angle, Color color, LineWidth antialiasing) {
    return {true, width, offset, angle, color, antialiasing};
}

void ShadowSettings::OnValidate() {
    // Offset and angle keep their sign, since they only place the shadow.
    m_width = std::max(m_width, 0.0f);
    m_antialiasing.OnValidate();
}

}  // namespace QModules::ProceduralPolygons
