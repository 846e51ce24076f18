#include "apps/game/WindowKeys.h"

#include <SDL.h>

#include <utility>

namespace App {

WindowKeys::WindowKeys() { SDL_SetEventFilter(&WindowKeys::Filter, this); }

WindowKeys::~WindowKeys() { SDL_SetEventFilter(nullptr, nullptr); }

bool WindowKeys::TakeTurn() { return std::exchange(m_turn, false); }

bool WindowKeys::TakeFullscreenSwitch() { return std::exchange(m_fullscreenSwitch, false); }

bool WindowKeys::TakeReplaySave() { return std::exchange(m_replaySave, false); }

int WindowKeys::Filter(void* self, SDL_Event* event) {
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) return 1;
    const SDL_Keysym& key = event->key.keysym;
    const bool altEnter = (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0) {
        auto& keys = *static_cast<WindowKeys*>(self);
        if (key.sym == SDLK_F9) keys.m_turn = true;
        if (key.sym == SDLK_F10) keys.m_replaySave = true;
        if (key.sym == SDLK_F11 || altEnter) keys.m_fullscreenSwitch = true;
    }
    return altEnter ? 0 : 1;
}

}  // namespace App
