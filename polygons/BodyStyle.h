#pragma once
// BodyStyle: the fill of a polygon graphic (whether it has one, its colour,
// its edge fade). Applying it replaces the polygon's body settings and
// nothing else.

#include "polygons/AProceduralPolygonStyle.h"
#include "polygons/BodySettings.h"

namespace QModules::ProceduralPolygons {

struct BodyStyle final : AProceduralPolygonStyle {
    BodySettings body = BodySettings::DefaultValues();

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace QModules::ProceduralPolygons
