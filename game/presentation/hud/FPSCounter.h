#pragma once
// FPSCounter: frames per second over the last half second or so of real
// time, shown with one decimal ("60.8 FPS"). It counts real frame time, so
// the read-out goes on while the game is paused. The label is borrowed;
// without it only the counting goes on.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace GameTemplate::Scripts::Utility {

struct FPSCounterDef {
    Engine::UI::Text* fpsText = nullptr;
};

class FPSCounter final : public Engine::Component {
public:
    // Seconds of real time that must be exceeded before a new read-out.
    static constexpr float UpdateInterval = 0.5f;

    explicit FPSCounter(FPSCounterDef def = {}) : _fpsText(def.fpsText) {}

    // The last read-out; 0 before the first.
    [[nodiscard]] float Fps() const { return _fps; }

protected:
    void Update() override;

private:
    Engine::WeakRef<Engine::UI::Text> _fpsText;
    int _frameCount = 0;
    float _timePassed = 0.0f;
    float _fps = 0.0f;
};

}  // namespace GameTemplate::Scripts::Utility
