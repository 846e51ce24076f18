#pragma once
// DebugReadoutsSwitch: keeps a borrowed object of the developer's (the HUD's
// debug read-outs, the main menu's test popup button) shown exactly while
// PlayerSettings::showDebug() is on, checked every frame so F3, the settings
// popup and --debug all take effect at once. It sits outside the object,
// which stops updating when hidden.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace GameTemplate::Utility {

class DebugReadoutsSwitch final : public Engine::Component {
public:
    explicit DebugReadoutsSwitch(Engine::GameObject& readouts) : m_readouts(readouts) {}

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();

    Engine::WeakRef<Engine::GameObject> m_readouts;
};

}  // namespace GameTemplate::Utility
