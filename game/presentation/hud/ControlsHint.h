#pragma once
// ControlsHint: on the first round of a new install (no round has ended on
// this device yet, PlayerRecords), a short line on how to play the device:
// "Arrows / WASD to fly" and "Esc to pause" at a desktop, "Drag to fly" on a
// phone or a tablet (Engine::Platform). Once the player has steered for
// kMovingSeconds of game time in all, it fades out over kFadeSeconds. On
// later rounds the label stays hidden.
//
// The input handler comes by injection (optional: without it the hint
// waits). The label is a borrowed scene reference.

#include "engine/core/Component.h"

namespace Engine::UI {
class Text;
}

namespace GameTemplate::Gameplay::Input {
class InputHandler;
}

namespace GameTemplate::Gameplay::UI {

struct ControlsHintDef {
    Engine::UI::Text* label = nullptr;
};

class ControlsHint final : public Engine::Component {
public:
    static constexpr const char* kDesktopText = "Arrows / WASD to fly\nEsc to pause";
    static constexpr const char* kMobileText = "Drag to fly";
    static constexpr float kMovingSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;

    explicit ControlsHint(ControlsHintDef def);

    void Construct(Input::InputHandler* inputHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Whether the hint is up (or fading).
    [[nodiscard]] bool shown() const { return _shown; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::WeakRef<Engine::UI::Text> _label;
    Engine::WeakRef<Input::InputHandler> _inputHandler;
    bool _shown = false;
    bool _fading = false;
    float _moved = 0.0f;
};

}  // namespace GameTemplate::Gameplay::UI
