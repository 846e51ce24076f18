/*
 * Averages the frame rate over stretches of real time, starting a fresh count after each read-out.
 */
#include "game/presentation/hud/FPSCounter.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"

namespace GameTemplate::Scripts::Utility {

void FPSCounter::Update() {
    ++_frameCount;
    _timePassed += Engine::Time::unscaledDeltaTime();
    if (_timePassed <= UpdateInterval) return;
    // For example, 31 frames in 0.51 s give 60.8.
    _fps = static_cast<float>(_frameCount) / _timePassed;
    if (Engine::UI::Text* label = _fpsText.get()) label->text(fmt::format("{:.1f} FPS", _fps));
    _frameCount = 0;
    _timePassed = 0.0f;
}

}  // namespace GameTemplate::Scripts::Utility
