#pragma once
// InputHandler: the player's input layer. At Start it creates the input
// system of the platform on its own object, and from then on Direction
// forwards that system's steering (zero before Start).
//
// Which system (CreateInputSystem):
// - the bot Autoplay names when it is enabled (the autopilot, the
//   human-like bot or the idle one);
// - the on-screen joystick (MobileInputSystem) when Engine::Platform says
//   Android or iOS (a phone, or a phone's device profile on a desktop);
// - elsewhere the desktop system: the keyboard axes, with the joystick
//   taking over while a pointer (mouse or touch screen) deflects it.

#include "engine/core/Component.h"
#include "game/player/AutopilotInputSystem.h"
#include "game/player/IInputSystem.h"

namespace GameTemplate::Gameplay::Input {

struct InputHandlerDef {
    // How the bots read the arena, for autoplay runs.
    AutopilotSettings autopilot;
};

class InputHandler final : public Engine::Component {
public:
    explicit InputHandler(InputHandlerDef def = {});

    // nullptr before Start. Owned by the handler's object.
    [[nodiscard]] IInputSystem* InputSystem() const { return _inputSystem.get(); }
    [[nodiscard]] Engine::Vector2 Direction() const;

    // Adds the platform's input system (see above) to the handler's object.
    IInputSystem& CreateInputSystem();

protected:
    void Start() override;

private:
    AutopilotSettings _autopilot;
    Engine::WeakRef<IInputSystem> _inputSystem;
};

}  // namespace GameTemplate::Gameplay::Input
