#pragma once
// ColorStyle: the colours of a button, one polygon style (body, stroke,
// shadow and corner colours together) per graphic role.

#include <memory>

#include "polygons/ProceduralPolygonStyle.h"
#include "styles/AStyle.h"

namespace QModules::Buttons {

struct ColorStyle final : Stylizer::AStyle {
    using PolygonStyle = std::shared_ptr<const ProceduralPolygons::ProceduralPolygonStyle>;

    PolygonStyle backgroundStyle;
    PolygonStyle topStyle;
    PolygonStyle bottomStyle;
    PolygonStyle foregroundStyle;
    PolygonStyle flareStyle;
    PolygonStyle overlayStyle;
};

}  // namespace QModules::Buttons
