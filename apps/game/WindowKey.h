#pragma once
// WindowKey: a key of the desktop build's tools, caught at the window's
// events rather than among the game's keys: F9 turns the held device, F10
// saves the replay. Neither is the player's input; what F9 sets off goes
// through the frame seam (see DeviceTurns), F10 changes nothing the
// simulation reads.

#include <SDL_keycode.h>

union SDL_Event;

namespace App {

class WindowKey {
public:
    explicit WindowKey(SDL_Keycode key);
    ~WindowKey();
    WindowKey(const WindowKey&) = delete;
    WindowKey& operator=(const WindowKey&) = delete;

    // Whether the key went down since the last call.
    [[nodiscard]] bool TakePress();

private:
    static int Watch(void* self, SDL_Event* event);

    SDL_Keycode m_key;
    bool m_pressed = false;
};

}  // namespace App
