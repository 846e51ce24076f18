#pragma once
// IInputSystem: where the player's steering comes from (keyboard axes, the
// on-screen joystick, the autopilot).

#include "engine/core/Math.h"

namespace GameTemplate::Gameplay::Input {

class IInputSystem {
public:
    virtual ~IInputSystem() = default;

    // The steering direction: length 1, or exactly zero for none.
    [[nodiscard]] virtual Engine::Vector2 Direction() const = 0;
    // Lets go of any held pointer, so that steering stops until the next
    // touch (the level-up popup opens over a held joystick).
    virtual void OnPointerUp() = 0;

protected:
    IInputSystem() = default;
    IInputSystem(const IInputSystem&) = default;
    IInputSystem& operator=(const IInputSystem&) = default;
};

}  // namespace GameTemplate::Gameplay::Input
