/*
 * Passes a copy of the record, so the setter's clamping leaves the style unchanged.
 */
#include "polygons/ShadowStyle.h"

#include "polygons/ProceduralPolygon.h"

namespace QModules::ProceduralPolygons {

void ShadowStyle::ApplyTo(ProceduralPolygon& polygon) const { polygon.SetShadowSettings(shadow); }

}  // namespace QModules::ProceduralPolygons
