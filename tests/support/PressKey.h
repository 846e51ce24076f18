#pragma once
// A key pressed as a player would between two frames: down for one frame of
// `runtime`, then up for one, through its input system.

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace Testing {

inline void PressKey(Engine::Runtime& runtime, Engine::Input::Key key) {
    auto& input = runtime.System<Engine::Input::InputSystem>();
    input.SetKey(key, true);
    runtime.Frame();
    input.SetKey(key, false);
    runtime.Frame();
}

}  // namespace Testing
