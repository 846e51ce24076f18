#pragma once

#include <memory>

#include "buttons/ButtonPolygons.h"

namespace QModules::Buttons::detail {

template <class Look>
void ApplyLook(const std::shared_ptr<const Look>& look, const Engine::WeakRef<Engine::UI::Graphic>& polygon) {
    if (look && polygon) look->ApplyTo(*polygon);
}

// Writes a style's six looks (backgroundStyle .. overlayStyle) into the six
// graphics of the same role, background first; missing ones are skipped.
template <class Style>
void ApplyPolygonLooks(const Style& style, const ButtonPolygons& polygons) {
    ApplyLook(style.backgroundStyle, polygons.background);
    ApplyLook(style.topStyle, polygons.top);
    ApplyLook(style.bottomStyle, polygons.bottom);
    ApplyLook(style.foregroundStyle, polygons.foreground);
    ApplyLook(style.flareStyle, polygons.flare);
    ApplyLook(style.overlayStyle, polygons.overlay);
}

}  // namespace QModules::Buttons::detail
