#pragma once
// RoundingStyle: the corner roundings of a button, one polygon rounding
// style per graphic role. (Not the polygon RoundingStyle itself: this one
// holds six of those.)

#include <memory>

#include "polygons/RoundingStyle.h"
#include "styles/AStyle.h"

namespace QModules::Buttons {

struct RoundingStyle final : Stylizer::AStyle {
    using PolygonStyle = std::shared_ptr<const ProceduralPolygons::RoundingStyle>;

    PolygonStyle backgroundStyle;
    PolygonStyle topStyle;
    PolygonStyle bottomStyle;
    PolygonStyle foregroundStyle;
    PolygonStyle flareStyle;
    PolygonStyle overlayStyle;
};

}  // namespace QModules::Buttons
