#pragma once
// RoundingStyle: the corner roundings of a popup frame, one polygon rounding
// style for each of its background, header and body.

#include <memory>

#include "polygons/RoundingStyle.h"
#include "styles/AStyle.h"

namespace GameTemplate::UI::Popups {

struct RoundingStyle final : QModules::Stylizer::AStyle {
    using PolygonStyle = std::shared_ptr<const QModules::ProceduralPolygons::RoundingStyle>;

    PolygonStyle backgroundStyle;
    PolygonStyle headerStyle;
    PolygonStyle bodyStyle;
};

}  // namespace GameTemplate::UI::Popups
