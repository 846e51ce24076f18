#pragma once
// MobileInputSystem: steering from the scene's on-screen joystick, found at
// Start (the first active one). Only the angle of the stick counts: any
// deflection steers at full strength. Without a joystick it steers nowhere.

#include "engine/core/Component.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/player/IInputSystem.h"

namespace GameTemplate::Gameplay::Input {

class MobileInputSystem final : public Engine::Component, public IInputSystem {
public:
    [[nodiscard]] Engine::Vector2 Direction() const override;
    // Releases the stick: it returns to the centre and reports (0, 0).
    void OnPointerUp() override;

protected:
    void Start() override;

private:
    Engine::WeakRef<Engine::UI::FloatingJoystick> _joystick;
};

}  // namespace GameTemplate::Gameplay::Input
