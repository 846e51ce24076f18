#pragma once
// DesktopInputSystem: steering on a computer, where both a keyboard and a
// pointer (mouse or touch screen) may be at hand. The on-screen joystick
// steers while a pointer deflects it; otherwise the keyboard axes do. So the
// keyboard is the default, and a touch or a drag on the joystick takes over
// for as long as it lasts, without any setting.
//
// Borrows the two systems it combines; they sit on the same object.

#include "engine/core/Component.h"
#include "game/player/KeyboardInputSystem.h"
#include "game/player/MobileInputSystem.h"

namespace GameTemplate::Gameplay::Input {

class DesktopInputSystem final : public Engine::Component, public IInputSystem {
public:
    DesktopInputSystem(KeyboardInputSystem& keyboard, MobileInputSystem& joystick);

    [[nodiscard]] Engine::Vector2 Direction() const override;
    void OnPointerUp() override;

private:
    Engine::WeakRef<KeyboardInputSystem> _keyboard;
    Engine::WeakRef<MobileInputSystem> _joystick;
};

}  // namespace GameTemplate::Gameplay::Input
