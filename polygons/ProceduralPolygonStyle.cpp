/*
 * Lends each sub-style to ApplyIfPresent as a plain pointer, so ownership stays with this style's
 * shared pointers.
 */
#include "polygons/ProceduralPolygonStyle.h"

namespace QModules::ProceduralPolygons {

void ProceduralPolygonStyle::ApplyTo(ProceduralPolygon& polygon) const {
    ApplyIfPresent(bodyStyle.get(), &polygon);
    ApplyIfPresent(strokeStyle.get(), &polygon);
    ApplyIfPresent(shadowStyle.get(), &polygon);
    ApplyIfPresent(cornersStyle.get(), &polygon);
}

}  // namespace QModules::ProceduralPolygons
