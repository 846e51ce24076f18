/*
 * Recolours corners by passing the colour list and a per-corner setter to the shared restyling
 * helper.
 */
#include "polygons/CornersStyle.h"

#include "polygons/detail/RestyleCorners.h"

namespace QModules::ProceduralPolygons {

void CornersStyle::ApplyTo(ProceduralPolygon& polygon) const {
    detail::RestyleCorners(polygon, cornersColors,
                           [](ProceduralPolygon::Corner& corner, Engine::Color color) { corner.color = color; });
}

}  // namespace QModules::ProceduralPolygons
