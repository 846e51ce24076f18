#pragma once
// DeviceTurnKey: F9 in the window, the desktop's stand-in for turning the
// held device. It is a tool of the desktop build, not a game key, so it is
// caught at the window's events rather than among the game's keys.

union SDL_Event;

namespace App {

class DeviceTurnKey {
public:
    DeviceTurnKey();
    ~DeviceTurnKey();
    DeviceTurnKey(const DeviceTurnKey&) = delete;
    DeviceTurnKey& operator=(const DeviceTurnKey&) = delete;

    // Whether F9 went down since the last call.
    [[nodiscard]] bool TakePress();

private:
    static int Watch(void* self, SDL_Event* event);

    bool m_pressed = false;
};

}  // namespace App
