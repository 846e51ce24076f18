/*
 * Builds the ready-made stroke records, filling in a shared line width, fade and untiled texture
 * wherever the caller gives none.
 */
#include "polygons/StrokeSettings.h"

namespace QModules::ProceduralPolygons {

using Engine::Color;

namespace {
const LineWidth kDefaultStroke = LineWidth::Custom(3.0f, OutlinePosition::Inside);
const LineWidth kStrokeFade = LineWidth::Custom(1.0f, OutlinePosition::Center);
}  // namespace

StrokeSettings::StrokeSettings(bool hasStroke, LineWidth stroke, Color color, LineWidth antialiasing,
                               StrokeTilingSettings tiling)
    : m_hasStroke(hasStroke), m_stroke(stroke), m_color(color), m_antialiasing(antialiasing), m_tiling(tiling) {}

// Keeps the default width and black colour behind the cleared flag, so a later hasStroke(true)
// gives a 3-unit inside stroke at once; a default-constructed record would have width 0.
StrokeSettings StrokeSettings::WithoutStroke() {
    return {false, kDefaultStroke, Color::black(), kStrokeFade, StrokeTilingSettings::DefaultValues()};
}

StrokeSettings StrokeSettings::DefaultValues() {
    return {true, kDefaultStroke, Color::black(), kStrokeFade, StrokeTilingSettings::DefaultValues()};
}

StrokeSettings StrokeSettings::Colored(Color color, float width, OutlinePosition position) {
    return {true, LineWidth::Custom(width, position), color, kStrokeFade, StrokeTilingSettings::DefaultValues()};
}

StrokeSettings StrokeSettings::Custom(LineWidth strokeLine, Color color, LineWidth antialiasing,
                                      StrokeTilingSettings tiling) {
    return {true, strokeLine, color, antialiasing, tiling};
}

// Delegates to the two line widths and leaves colour and tiling as they are; no factory here calls
// it.
void StrokeSettings::OnValidate() {
    m_stroke.OnValidate();
    m_antialiasing.OnValidate();
}

}  // namespace QModules::ProceduralPolygons
