/*
 * Flips stored settings on key presses, touching no sound or HUD object itself; the settings popup
 * and DebugReadoutsSwitch read the new values back. Without an input system, Update does nothing.
 */
#include "app/utility/SettingsHotkeys.h"

#include "app/settings/PlayerSettings.h"
#include "engine/input/InputSystem.h"

namespace GameTemplate::Utility {

using Settings::PlayerSettings;

void SettingsHotkeys::Update() {
    const auto* input = Engine::Runtime::Current().FindSystem<Engine::Input::InputSystem>();
    if (input == nullptr) return;
    if (input->GetKeyDown(Engine::Input::Key::Mute)) PlayerSettings::soundMuted(!PlayerSettings::soundMuted());
    if (input->GetKeyDown(Engine::Input::Key::DebugReadouts)) PlayerSettings::showDebug(!PlayerSettings::showDebug());
}

}  // namespace GameTemplate::Utility
