#pragma once
// ShadowStyle: the drop shadow of a polygon graphic. Applying it replaces
// the polygon's shadow settings and nothing else.

#include "polygons/AProceduralPolygonStyle.h"
#include "polygons/ShadowSettings.h"

namespace QModules::ProceduralPolygons {

struct ShadowStyle final : AProceduralPolygonStyle {
    ShadowSettings shadow = ShadowSettings::DefaultValues();

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace QModules::ProceduralPolygons
