#pragma once
// ButtonPolygons: the up to six stacked polygon graphics a button is drawn
// with, named by their role, bottom to top. The content sets them; a role
// the button does not have stays null and is skipped by the stylizers.

#include "engine/core/Object.h"
#include "polygons/ProceduralPolygon.h"

namespace QModules::Buttons {

struct ButtonPolygons {
    Engine::WeakRef<ProceduralPolygons::ProceduralPolygon> background;
    Engine::WeakRef<ProceduralPolygons::ProceduralPolygon> top;
    Engine::WeakRef<ProceduralPolygons::ProceduralPolygon> bottom;
    Engine::WeakRef<ProceduralPolygons::ProceduralPolygon> foreground;
    Engine::WeakRef<ProceduralPolygons::ProceduralPolygon> flare;
    Engine::WeakRef<ProceduralPolygons::ProceduralPolygon> overlay;
};

}  // namespace QModules::Buttons
