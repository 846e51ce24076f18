/*
 * Watches SDL events for F9 and holds the press until TakePress collects it. SDL keeps this
 * object's address, so the destructor must unregister the same pair.
 */
#include "apps/game/DeviceTurnKey.h"

#include <SDL.h>

#include <utility>

namespace App {

DeviceTurnKey::DeviceTurnKey() { SDL_AddEventWatch(&DeviceTurnKey::Watch, this); }

DeviceTurnKey::~DeviceTurnKey() { SDL_DelEventWatch(&DeviceTurnKey::Watch, this); }

// Reading clears the flag, so several presses between two calls count as one.
bool DeviceTurnKey::TakePress() { return std::exchange(m_pressed, false); }

int DeviceTurnKey::Watch(void* self, SDL_Event* event) {
    // Auto-repeats are ignored: holding F9 counts once.
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0 && event->key.keysym.sym == SDLK_F9) {
        static_cast<DeviceTurnKey*>(self)->m_pressed = true;
    }
    return 0;
}

}  // namespace App
