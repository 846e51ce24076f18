/*
 * Passes the current style and the stored graphics to ApplyPolygonStyles; style() must not be null
 * when ApplyStyle runs.
 */
#include "buttons/RoundingStylizer.h"

#include <utility>

#include "buttons/detail/ApplyPolygonStyles.h"

namespace QModules::Buttons {

RoundingStylizer::RoundingStylizer(ButtonPolygons polygons, StylePtr style)
    : AStylizer(std::move(style)), m_polygons(std::move(polygons)) {}

void RoundingStylizer::ApplyStyle() { detail::ApplyPolygonStyles(*style(), m_polygons); }

}  // namespace QModules::Buttons
