#pragma once
// WindowPlacement: where the player left the window, kept in the settings
// store so that the next start opens it there and as it was:
//
//   Window.X, Window.Y            int, desktop points: the top left corner
//   Window.Width, Window.Height   int, points (kMinimumSize ... kMaximumSize)
//   Window.Fullscreen             int 0/1
//
// The rectangle is the window's as it last was out of fullscreen, so that a
// start in fullscreen still knows the window to return to. Main thread only.

#include <optional>
#include <string_view>

#include "engine/render/SdlBackend.h"
#include "engine/storage/SettingsStore.h"

namespace App {

struct WindowPlacement {
    static constexpr std::string_view kXKey = "Window.X";
    static constexpr std::string_view kYKey = "Window.Y";
    static constexpr std::string_view kWidthKey = "Window.Width";
    static constexpr std::string_view kHeightKey = "Window.Height";
    static constexpr std::string_view kFullscreenKey = "Window.Fullscreen";
    static constexpr int kMinimumSize = 100;
    static constexpr int kMaximumSize = 16384;

    Engine::Render::WindowRect window;
    bool fullscreen = false;

    // None when nothing is stored, or the size is out of bounds (a store
    // edited by hand).
    [[nodiscard]] static std::optional<WindowPlacement> Stored(const Engine::SettingsStore& store);
    void Store(Engine::SettingsStore& store) const;
};

}  // namespace App
