#pragma once
// CornersStyle: the colours of a polygon graphic's corners, by corner index;
// each multiplies the body colour near its corner. Applying it recolours the
// corners and keeps their positions and roundings.
//
// The polygon gets a new corner list: whoever holds the old one keeps it
// unchanged. Entries beyond the polygon's corner count are ignored; a corner
// without an entry keeps its colour.

#include <vector>

#include "engine/core/Math.h"
#include "polygons/AProceduralPolygonStyle.h"

namespace QModules::ProceduralPolygons {

struct CornersStyle final : AProceduralPolygonStyle {
    std::vector<Engine::Color> cornersColors;

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace QModules::ProceduralPolygons
