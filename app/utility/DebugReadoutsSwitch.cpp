/*
 * Compares the object's own active flag with the stored setting and calls SetActive only when they
 * differ, so most frames change nothing.
 */
#include "app/utility/DebugReadoutsSwitch.h"

#include "app/settings/PlayerSettings.h"

namespace GameTemplate::Utility {

void DebugReadoutsSwitch::Apply() {
    Engine::GameObject* readouts = m_readouts.get();
    if (readouts == nullptr) return;
    const bool shown = Settings::PlayerSettings::showDebug();
    if (readouts->activeSelf() != shown) readouts->SetActive(shown);
}

}  // namespace GameTemplate::Utility
