#pragma once
// ButtonPolygons: the up to six stacked polygon graphics a button is drawn
// with, named by their role, bottom to top. The content sets them; a role
// the button does not have stays null and is skipped by the stylizers.

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace QModules::Buttons {

struct ButtonPolygons {
    Engine::WeakRef<Engine::UI::Graphic> background;
    Engine::WeakRef<Engine::UI::Graphic> top;
    Engine::WeakRef<Engine::UI::Graphic> bottom;
    Engine::WeakRef<Engine::UI::Graphic> foreground;
    Engine::WeakRef<Engine::UI::Graphic> flare;
    Engine::WeakRef<Engine::UI::Graphic> overlay;
};

}  // namespace QModules::Buttons
