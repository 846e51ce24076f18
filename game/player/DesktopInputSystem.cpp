/*
 * Merges two borrowed input systems at the moment Direction is asked for, keeping no steering of
 * its own.
 */
#include "game/player/DesktopInputSystem.h"

namespace GameTemplate::Gameplay::Input {

DesktopInputSystem::DesktopInputSystem(KeyboardInputSystem& keyboard, MobileInputSystem& joystick)
    : _keyboard(keyboard), _joystick(joystick) {}

Engine::Vector2 DesktopInputSystem::Direction() const {
    if (const MobileInputSystem* joystick = _joystick.get()) {
        const Engine::Vector2 touched = joystick->Direction();
        // The exact comparison works because the joystick's direction is already normalised, with
        // tiny deflections turned into zero.
        if (touched != Engine::Vector2::zero()) return touched;
    }
    const KeyboardInputSystem* keyboard = _keyboard.get();
    return keyboard != nullptr ? keyboard->Direction() : Engine::Vector2::zero();
}

void DesktopInputSystem::OnPointerUp() {
    if (MobileInputSystem* joystick = _joystick.get()) joystick->OnPointerUp();
}

}  // namespace GameTemplate::Gameplay::Input
