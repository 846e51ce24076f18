#pragma once
// Links: opening a web address (a legal text, a store page) in the system's
// browser.
//
// Nothing opens until a window run installs an opener (the executable
// installs SDL_OpenURL); headless runs and tests keep the default, which only
// logs the address, or install their own to see what would open. Main
// thread only.

#include <functional>
#include <string>

namespace Engine::Platform {

// Returns false when the address could not be handed on.
using UrlOpener = std::function<bool(const std::string& url)>;

// Empty restores the default.
void UseUrlOpener(UrlOpener opener);
bool OpenUrl(const std::string& url);

}  // namespace Engine::Platform
