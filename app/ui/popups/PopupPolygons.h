#pragma once
// PopupPolygons: the polygon graphics of a popup frame that its colour and
// rounding stylizers restyle: the background panel, the header band and the
// body area. The content sets them; a part the frame does not have stays
// null and is skipped.

#include "engine/core/Object.h"
#include "polygons/AProceduralPolygonStyle.h"
#include "polygons/ProceduralPolygon.h"

namespace GameTemplate::UI::Popups {

struct PopupPolygons {
    Engine::WeakRef<QModules::ProceduralPolygons::ProceduralPolygon> background;
    Engine::WeakRef<QModules::ProceduralPolygons::ProceduralPolygon> header;
    Engine::WeakRef<QModules::ProceduralPolygons::ProceduralPolygon> body;
};

// Writes a popup style's three polygon styles (backgroundStyle, headerStyle,
// bodyStyle) into the parts of the same name, in that order.
template <class Style>
void ApplyPopupStyles(const Style& style, const PopupPolygons& polygons) {
    using QModules::ProceduralPolygons::ApplyIfPresent;
    ApplyIfPresent(style.backgroundStyle.get(), polygons.background.get());
    ApplyIfPresent(style.headerStyle.get(), polygons.header.get());
    ApplyIfPresent(style.bodyStyle.get(), polygons.body.get());
}

}  // namespace GameTemplate::UI::Popups
