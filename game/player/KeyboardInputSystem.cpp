#include "game/player/KeyboardInputSystem.h"

#include "engine/input/InputSystem.h"

namespace GameTemplate::Gameplay::Input {

void KeyboardInputSystem::Update() {
    const auto& input = Engine::Runtime::Current().System<Engine::Input::InputSystem>();
    // Lengths up to 0.00001 normalise to zero.
    _direction = Engine::Vector2{input.GetAxis("Horizontal"), input.GetAxis("Vertical")}.normalized();
}

}  // namespace GameTemplate::Gameplay::Input
