#pragma once
// RoundingStyle: how far each corner of a polygon graphic is rounded, by
// corner index. Applying it changes the corners' roundings and keeps their
// positions and colours.
//
// The polygon gets a new corner list: whoever holds the old one keeps it
// unchanged. Entries beyond the polygon's corner count are ignored; a corner
// without an entry keeps its rounding.

#include <vector>

#include "polygons/AProceduralPolygonStyle.h"

namespace QModules::ProceduralPolygons {

struct RoundingStyle final : AProceduralPolygonStyle {
    // Becomes a corner's isPercentValue and value (see ShapeGenerator::Corner).
    struct CornerRounding {
        bool isPercentage = false;
        float value = 0.0f;
    };

    std::vector<CornerRounding> cornersRoundings;

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace QModules::ProceduralPolygons
