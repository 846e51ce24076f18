#pragma once
// SizeStyle: how large a button's body (and the overlay with it) and its
// content are drawn, as scales of their footprint.

#include "styles/AStyle.h"

namespace QModules::Buttons {

struct SizeStyle final : Stylizer::AStyle {
    float bodySize = 1.0f;
    float contentSize = 1.0f;
};

}  // namespace QModules::Buttons
