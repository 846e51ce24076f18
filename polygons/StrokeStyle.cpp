/*
 * Passes the style's stroke record to the polygon whole, even a switched-off one.
 */
#include "polygons/StrokeStyle.h"

#include "polygons/ProceduralPolygon.h"

namespace QModules::ProceduralPolygons {

void StrokeStyle::ApplyTo(ProceduralPolygon& polygon) const { polygon.SetStrokeSettings(stroke); }

}  // namespace QModules::ProceduralPolygons
