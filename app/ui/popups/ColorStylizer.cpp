/*
 * Passes the current style and the stored polygons to ApplyPopupStyles; a style must be set by
 * then, as it is dereferenced.
 */
#include "app/ui/popups/ColorStylizer.h"

#include <utility>

namespace GameTemplate::UI::Popups {

ColorStylizer::ColorStylizer(PopupPolygons polygons, StylePtr style)
    : AStylizer(std::move(style)), m_polygons(std::move(polygons)) {}

void ColorStylizer::ApplyStyle() { ApplyPopupStyles(*style(), m_polygons); }

}  // namespace GameTemplate::UI::Popups
