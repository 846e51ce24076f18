#pragma once
// KeyboardInputSystem: steering from the engine's "Horizontal" and
// "Vertical" axes (arrows, WASD, a gamepad stick), read every frame and
// normalised, so a diagonal is no faster than a straight move.

#include "engine/core/Component.h"
#include "game/player/IInputSystem.h"

namespace GameTemplate::Gameplay::Input {

class KeyboardInputSystem final : public Engine::Component, public IInputSystem {
public:
    [[nodiscard]] Engine::Vector2 Direction() const override { return _direction; }
    // Keys are not held by a pointer: nothing to release.
    void OnPointerUp() override {}

protected:
    void Update() override;

private:
    Engine::Vector2 _direction;
};

}  // namespace GameTemplate::Gameplay::Input
