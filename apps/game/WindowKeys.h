#pragma once
// WindowKeys: the keys of the desktop window itself rather than of the game:
//   F9            turn the simulated device (see Engine::Platform::TurnDevice);
//   F10           save the run's replay so far (a bug report's file);
//   F11, Alt+Enter  switch the window between fullscreen and a window.
// They are caught as SDL queues them, before the game's input reads the
// queue; Alt+Enter is kept from the game altogether, so that it never also
// presses the focused button. One exists at a time (SDL has one event
// filter); main thread only.

union SDL_Event;

namespace App {

class WindowKeys {
public:
    WindowKeys();
    ~WindowKeys();
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    // Whether the key went down since the last call.
    [[nodiscard]] bool TakeTurn();
    [[nodiscard]] bool TakeFullscreenSwitch();
    [[nodiscard]] bool TakeReplaySave();

private:
    static int Filter(void* self, SDL_Event* event);

    bool m_turn = false;
    bool m_fullscreenSwitch = false;
    bool m_replaySave = false;
};

}  // namespace App
