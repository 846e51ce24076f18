/*
 * Hands the style's stored fill to the polygon in one setter call.
 */
#include "polygons/BodyStyle.h"

#include "polygons/ProceduralPolygon.h"

namespace QModules::ProceduralPolygons {

void BodyStyle::ApplyTo(ProceduralPolygon& polygon) const { polygon.SetBodySettings(body); }

}  // namespace QModules::ProceduralPolygons
