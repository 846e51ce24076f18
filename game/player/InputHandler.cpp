#include "game/player/InputHandler.h"

#include "game/player/Autoplay.h"
#include "game/player/DesktopInputSystem.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace GameTemplate::Gameplay::Input {
namespace {

#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
constexpr bool kTouchPlatform = true;
#else
constexpr bool kTouchPlatform = false;
#endif

}  // namespace

InputHandler::InputHandler(InputHandlerDef def) : _autopilot(def.autopilot) {}

Engine::Vector2 InputHandler::Direction() const {
    const IInputSystem* system = _inputSystem.get();
    return system != nullptr ? system->Direction() : Engine::Vector2::zero();
}

void InputHandler::Start() { _inputSystem = &CreateInputSystem(); }

IInputSystem& InputHandler::CreateInputSystem() {
    Engine::GameObject& object = gameObject();
    if (Autoplay::enabled()) {
        AutopilotSettings settings = _autopilot;
        settings.parkInCorner = Autoplay::parked();
        return object.AddComponent<AutopilotInputSystem>(settings);
    }
    if constexpr (kTouchPlatform) return object.AddComponent<MobileInputSystem>();
    auto& keyboard = object.AddComponent<KeyboardInputSystem>();
    auto& joystick = object.AddComponent<MobileInputSystem>();
    return object.AddComponent<DesktopInputSystem>(keyboard, joystick);
}

}  // namespace GameTemplate::Gameplay::Input
