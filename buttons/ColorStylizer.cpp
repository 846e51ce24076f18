/*
 * Delegates the role-by-role pairing to a shared helper; ApplyStyle dereferences the style, so one
 * must be set first.
 */
#include "buttons/ColorStylizer.h"

#include <utility>

#include "buttons/detail/ApplyPolygonStyles.h"

namespace QModules::Buttons {

ColorStylizer::ColorStylizer(ButtonPolygons polygons, StylePtr style)
    : AStylizer(std::move(style)), m_polygons(std::move(polygons)) {}

void ColorStylizer::ApplyStyle() { detail::ApplyPolygonStyles(*style(), m_polygons); }

}  // namespace QModules::Buttons
