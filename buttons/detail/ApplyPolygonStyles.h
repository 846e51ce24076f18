#pragma once

#include "buttons/ButtonPolygons.h"
#include "polygons/AProceduralPolygonStyle.h"

namespace QModules::Buttons::detail {

// Writes a button style's six polygon styles (backgroundStyle ..
// overlayStyle) into the six graphics of the same role, background first;
// a role without a style or a graphic is skipped.
template <class Style>
void ApplyPolygonStyles(const Style& style, const ButtonPolygons& polygons) {
    using ProceduralPolygons::ApplyIfPresent;
    ApplyIfPresent(style.backgroundStyle.get(), polygons.background.get());
    ApplyIfPresent(style.topStyle.get(), polygons.top.get());
    ApplyIfPresent(style.bottomStyle.get(), polygons.bottom.get());
    ApplyIfPresent(style.foregroundStyle.get(), polygons.foreground.get());
    ApplyIfPresent(style.flareStyle.get(), polygons.flare.get());
    ApplyIfPresent(style.overlayStyle.get(), polygons.overlay.get());
}

}  // namespace QModules::Buttons::detail
