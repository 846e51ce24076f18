/*
 * Passes the style and the stored polygons to ApplyPopupStyles; ApplyStyle dereferences style(),
 * so one must be set by then.
 */
#include "app/ui/popups/RoundingStylizer.h"

#include <utility>

namespace GameTemplate::UI::Popups {

RoundingStylizer::RoundingStylizer(PopupPolygons polygons, StylePtr style)
    : AStylizer(std::move(style)), m_polygons(std::move(polygons)) {}

void RoundingStylizer::ApplyStyle() { ApplyPopupStyles(*style(), m_polygons); }

}  // namespace GameTemplate::UI::Popups
