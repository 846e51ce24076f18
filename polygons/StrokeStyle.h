#pragma once
// StrokeStyle: the outline band of a polygon graphic (width, placement,
// colour, fades, texture tiling). Applying it replaces the polygon's stroke
// settings and nothing else.

#include "polygons/AProceduralPolygonStyle.h"
#include "polygons/StrokeSettings.h"

namespace QModules::ProceduralPolygons {

struct StrokeStyle final : AProceduralPolygonStyle {
    StrokeSettings stroke = StrokeSettings::DefaultValues();

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace QModules::ProceduralPolygons
