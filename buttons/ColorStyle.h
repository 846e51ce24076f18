#pragma once
// ColorStyle: the colours of a button, one polygon look (body, stroke,
// shadow and corner colours together) per graphic role.

#include <memory>

#include "buttons/IPolygonLook.h"
#include "buttons/stylizer/AStyle.h"

namespace QModules::Buttons {

struct ColorStyle final : Stylizer::AStyle {
    std::shared_ptr<const IPolygonLook> backgroundStyle;
    std::shared_ptr<const IPolygonLook> topStyle;
    std::shared_ptr<const IPolygonLook> bottomStyle;
    std::shared_ptr<const IPolygonLook> foregroundStyle;
    std::shared_ptr<const IPolygonLook> flareStyle;
    std::shared_ptr<const IPolygonLook> overlayStyle;
};

}  // namespace QModules::Buttons
