/*
 * Builds fill records from named presets, all but Custom sharing one fade band.
 */
#include "polygons/BodySettings.h"

namespace QModules::ProceduralPolygons {

using Engine::Color;

namespace {
const LineWidth kBodyFade = LineWidth::Custom(1.0f, OutlinePosition::Outside);
}

BodySettings::BodySettings(bool hasBody, Color color, LineWidth antialiasing)
    : m_hasBody(hasBody), m_color(color), m_antialiasing(antialiasing) {}

// Keeps white and the fade, so switching the body on later gives the same record as DefaultValues;
// only normalizedForKey reduces it to the all-zero one.
BodySettings BodySettings::WithoutBody() { return {false, Color::white(), kBodyFade}; }

BodySettings BodySettings::DefaultValues() { return {true, Color::white(), kBodyFade}; }

BodySettings BodySettings::Colored(Color color) { return {true, color, kBodyFade}; }

BodySettings BodySettings::Custom(Color color, LineWidth antialiasing) { return {true, color, antialiasing}; }

void BodySettings::OnValidate() { m_antialiasing.OnValidate(); }

}  // namespace QModules::ProceduralPolygons
