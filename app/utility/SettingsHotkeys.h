#pragma once
// SettingsHotkeys: the settings that answer a key wherever the player is:
// Mute (M) turns the sound off or on, DebugReadouts (F3) shows or hides the
// HUD's debug read-outs. The executable keeps one in its persistent scene.

#include "engine/core/Component.h"

namespace GameTemplate::Utility {

class SettingsHotkeys final : public Engine::Component {
protected:
    void Update() override;
};

}  // namespace GameTemplate::Utility
