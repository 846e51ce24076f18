#pragma once
// ProceduralPolygonStyle: the whole colouring of a polygon graphic -- body,
// stroke, shadow and corner colours -- applied in that order to the same
// polygon. The corner roundings are not part of it (RoundingStyle).
//
// The content fills all four sub-styles; a missing one is skipped and
// leaves that part of the polygon as it was.

#include <memory>

#include "polygons/AProceduralPolygonStyle.h"
#include "polygons/BodyStyle.h"
#include "polygons/CornersStyle.h"
#include "polygons/ShadowStyle.h"
#include "polygons/StrokeStyle.h"

namespace QModules::ProceduralPolygons {

struct ProceduralPolygonStyle final : AProceduralPolygonStyle {
    std::shared_ptr<const BodyStyle> bodyStyle;
    std::shared_ptr<const StrokeStyle> strokeStyle;
    std::shared_ptr<const ShadowStyle> shadowStyle;
    std::shared_ptr<const CornersStyle> cornersStyle;

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace QModules::ProceduralPolygons
