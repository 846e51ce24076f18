#pragma once
// Connects the analytics module to the game: the advertising identifier
// comes from the user-consent module, the consent tracker is known by name
// so that the analytics settings can list it, and the device's screen is
// the renderer's (the window's output, or the phone metrics headless). Call
// once before scenes are built.

namespace Content {

void ConfigureAnalytics();

}  // namespace Content
