#pragma once

#include <cstdint>

namespace QModules::Buttons {

enum class EQButtonState : std::int32_t {
    ENABLED = 0,   // idle, accepts a press
    PRESSED = 1,   // held
    EXPIRED = 2,   // the press limit is used up; refuses presses until the limit is removed or the count reset
    DISABLED = 3,  // switched off
};

}  // namespace QModules::Buttons
