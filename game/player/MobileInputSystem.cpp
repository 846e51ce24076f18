/*
 * Adapts the scene's floating joystick to the input interface, reading the stick on demand instead
 * of every frame.
 */
#include "game/player/MobileInputSystem.h"

#include "engine/core/Runtime.h"

namespace GameTemplate::Gameplay::Input {

// Searched for only once: a joystick that appears after this is not picked up.
void MobileInputSystem::Start() { _joystick = Engine::FindObjectOfType<Engine::UI::FloatingJoystick>(); }

Engine::Vector2 MobileInputSystem::Direction() const {
    const Engine::UI::FloatingJoystick* joystick = _joystick.get();
    // Lengths up to 0.00001 normalise to zero.
    return joystick != nullptr ? joystick->Direction().normalized() : Engine::Vector2::zero();
}

void MobileInputSystem::OnPointerUp() {
    if (Engine::UI::FloatingJoystick* joystick = _joystick.get()) joystick->OnPointerUp();
}

}  // namespace GameTemplate::Gameplay::Input
