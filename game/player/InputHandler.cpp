#include "game/player/InputHandler.h"

#include "engine/platform/Platform.h"
#include "game/player/Autoplay.h"
#include "game/player/DesktopInputSystem.h"
#include "game/player/HumanLikeInputSystem.h"

namespace GameTemplate::Gameplay::Input {

InputHandler::InputHandler(InputHandlerDef def) : _autopilot(def.autopilot) {}

Engine::Vector2 InputHandler::Direction() const {
    const IInputSystem* system = _inputSystem.get();
    return system != nullptr ? system->Direction() : Engine::Vector2::zero();
}

void InputHandler::Start() { _inputSystem = &CreateInputSystem(); }

IInputSystem& InputHandler::CreateInputSystem() {
    Engine::GameObject& object = gameObject();
    if (Autoplay::enabled()) {
        switch (Autoplay::bot()) {
            case Bot::Human: return object.AddComponent<HumanLikeInputSystem>(_autopilot);
            case Bot::Idle: return object.AddComponent<IdleInputSystem>();
            case Bot::Autopilot: break;
        }
        AutopilotSettings settings = _autopilot;
        settings.parkInCorner = Autoplay::parked();
        return object.AddComponent<AutopilotInputSystem>(settings);
    }
    if (Engine::Platform::IsMobile(Engine::Platform::Current().kind)) return object.AddComponent<MobileInputSystem>();
    auto& keyboard = object.AddComponent<KeyboardInputSystem>();
    auto& joystick = object.AddComponent<MobileInputSystem>();
    return object.AddComponent<DesktopInputSystem>(keyboard, joystick);
}

}  // namespace GameTemplate::Gameplay::Input
