#pragma once
// RoundingStyle: the corner roundings of a button, one polygon rounding look
// per graphic role. (Not the polygon rounding style itself: this one holds
// six of those.)

#include <memory>

#include "buttons/IPolygonLook.h"
#include "buttons/stylizer/AStyle.h"

namespace QModules::Buttons {

struct RoundingStyle final : Stylizer::AStyle {
    std::shared_ptr<const IPolygonLook> backgroundStyle;
    std::shared_ptr<const IPolygonLook> topStyle;
    std::shared_ptr<const IPolygonLook> bottomStyle;
    std::shared_ptr<const IPolygonLook> foregroundStyle;
    std::shared_ptr<const IPolygonLook> flareStyle;
    std::shared_ptr<const IPolygonLook> overlayStyle;
};

}  // namespace QModules::Buttons
