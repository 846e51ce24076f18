#include "apps/game/WindowPlacement.h"

namespace App {
namespace {

[[nodiscard]] bool Usable(int size) {
    return size >= WindowPlacement::kMinimumSize && size <= WindowPlacement::kMaximumSize;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Stored(const Engine::SettingsStore& store) {
    for (const std::string_view key : {kXKey, kYKey, kWidthKey, kHeightKey, kFullscreenKey}) {
        if (!store.HasKey(key)) return std::nullopt;
    }
    WindowPlacement placement{{store.GetInt(kXKey), store.GetInt(kYKey), store.GetInt(kWidthKey), store.GetInt(kHeightKey)},
                              store.GetInt(kFullscreenKey) != 0};
    if (!Usable(placement.window.width) || !Usable(placement.window.height)) return std::nullopt;
    return placement;
}

void WindowPlacement::Store(Engine::SettingsStore& store) const {
    store.SetInt(kXKey, window.x);
    store.SetInt(kYKey, window.y);
    store.SetInt(kWidthKey, window.width);
    store.SetInt(kHeightKey, window.height);
    store.SetInt(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace App
