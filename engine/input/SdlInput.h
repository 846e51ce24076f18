#pragma once
// SdlInput: the InputSystem's source of real input when the game has a
// window. Each Poll drains SDL's event queue into the frame seam's events:
//   - arrows, WASD, space, return; Escape and the platform back key as Back;
//   - the left mouse button (pointer -1; moves are reported while it is
//     held) and touches (their finger ids), in render-output pixels, origin
//     top left, so high-DPI windows report the pixels that are drawn;
//   - the first connected gamepad's left stick when it moved (and its rumble);
//   - focus lost / gained and the app going to the background / foreground
//     as pause events (Runtime::NotifyApplicationPause(true / false));
//   - the window's close request as a quit event (Runtime::RequestQuit()).
// Create it after the window (SdlBackend::OpenWindow), which sets the hint
// that keeps touches from also arriving as mouse events.

#include <memory>

#include "engine/input/InputSystem.h"

struct _SDL_GameController;

namespace Engine::Input {

class SdlInput final : public IInputSource {
public:
    // nullptr, with the reason logged, when SDL's game-controller subsystem
    // cannot start.
    [[nodiscard]] static std::unique_ptr<SdlInput> Create();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(std::vector<SeamEvent>& events) override;
    // SDL_GameControllerRumble with both motors' strengths in 0..1.
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds) override;

    // The first connected gamepad, or nullptr; owned here.
    [[nodiscard]] _SDL_GameController* gameController() const { return m_controller; }

private:
    SdlInput() = default;
    void OpenFirstController();

    _SDL_GameController* m_controller = nullptr;
    bool m_mouseHeld = false;
    Vector2 m_stick;
};

}  // namespace Engine::Input
