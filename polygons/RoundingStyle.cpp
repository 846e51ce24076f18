/*
 * RestyleCorners pairs entries with corners; the lambda copies one entry onto one corner.
 */
#include "polygons/RoundingStyle.h"

#include "polygons/detail/RestyleCorners.h"

namespace QModules::ProceduralPolygons {

void RoundingStyle::ApplyTo(ProceduralPolygon& polygon) const {
    detail::RestyleCorners(polygon, cornersRoundings,
                           [](ProceduralPolygon::Corner& corner, const CornerRounding& rounding) {
                               // Both fields change together: 0.5 is half the allowed maximum as a
                               // percentage, otherwise half a unit.
                               corner.isPercentValue = rounding.isPercentage;
                               corner.value = rounding.value;
                           });
}

}  // namespace QModules::ProceduralPolygons
