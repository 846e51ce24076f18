#include "apps/game/WindowKey.h"

#include <SDL.h>

#include <utility>

namespace App {

WindowKey::WindowKey(SDL_Keycode key) : m_key(key) { SDL_AddEventWatch(&WindowKey::Watch, this); }

WindowKey::~WindowKey() { SDL_DelEventWatch(&WindowKey::Watch, this); }

bool WindowKey::TakePress() { return std::exchange(m_pressed, false); }

int WindowKey::Watch(void* self, SDL_Event* event) {
    auto* key = static_cast<WindowKey*>(self);
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0 && event->key.keysym.sym == key->m_key) key->m_pressed = true;
    return 0;
}

}  // namespace App
