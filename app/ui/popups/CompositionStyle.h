#pragma once
// CompositionStyle: which parts of a popup frame are shown: its background
// panel, its header and its close ("X") button.

#include "styles/AStyle.h"

namespace GameTemplate::UI::Popups {

struct CompositionStyle final : QModules::Stylizer::AStyle {
    bool hasBackground = true;
    bool hasHeader = true;
    bool hasXButton = true;
};

}  // namespace GameTemplate::UI::Popups
