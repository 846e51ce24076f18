#pragma once
// ColorStyle: the colours of a popup frame, one polygon style (body, stroke,
// shadow and corner colours) for each of its background, header and body.

#include <memory>

#include "polygons/ProceduralPolygonStyle.h"
#include "styles/AStyle.h"

namespace GameTemplate::UI::Popups {

struct ColorStyle final : QModules::Stylizer::AStyle {
    using PolygonStyle = std::shared_ptr<const QModules::ProceduralPolygons::ProceduralPolygonStyle>;

    PolygonStyle backgroundStyle;
    PolygonStyle headerStyle;
    PolygonStyle bodyStyle;
};

}  // namespace GameTemplate::UI::Popups
