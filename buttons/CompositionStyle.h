#pragma once
// CompositionStyle: which of a button's graphics are shown. The overlay is
// not part of the composition.

#include "styles/AStyle.h"

namespace QModules::Buttons {

struct CompositionStyle final : Stylizer::AStyle {
    bool hasBackground = true;
    bool hasTop = true;
    bool hasBottom = true;
    bool hasForeground = true;
    bool hasFlare = true;
};

}  // namespace QModules::Buttons
