#pragma once
// Screen: the size, density, orientation and safe area of the render
// output, as gameplay and the interface read them.
//
// Sizes are pixels of the render output (on a high-DPI display the window
// has fewer points than that). The safe area, like every screen point the
// gameplay code handles, has its origin at the bottom left, y up; the
// DrawList alone works top left, y down.
//
// With a window: the backend's output size; dpi = 96 x the pixel density
// (output pixels per window point), since SDL's own display DPI is
// unreliable; the safe area is the whole screen (desktops have no notch).
// Headless (null backend, or no runtime): a typical phone, 1080 x 2340 at
// 420 dpi. Tests may simulate other metrics for the current runtime.
//
// While a device with a screen of its own is held (Engine::Platform::
// UseDevice), that screen is shown on the output instead: headless it is
// the device's pixels; in a window the device's unsafe borders and density
// scale with the output (the window takes the device's aspect, so the
// orientation follows from the output as always).

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace Engine::Render {

enum class ScreenOrientation : std::uint8_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

struct ScreenMetrics {
    int width = 1080;
    int height = 2340;
    float dpi = 420.0f;
    // Origin bottom left; none: the whole screen.
    std::optional<Rect> safeArea;
};

class Screen {
public:
    static constexpr ScreenMetrics kHeadless{1080, 2340, 420.0f, std::nullopt};
    static constexpr float kDesktopDpi = 96.0f;

    [[nodiscard]] static int width();
    [[nodiscard]] static int height();
    [[nodiscard]] static float dpi();
    // Portrait when the output is at least as tall as it is wide.
    [[nodiscard]] static ScreenOrientation orientation();
    [[nodiscard]] static Rect safeArea();

    // Replaces what the backend reports until the current runtime ends (or
    // Simulate(std::nullopt)); for tests of screen-dependent code.
    static void Simulate(std::optional<ScreenMetrics> metrics);

private:
    [[nodiscard]] static ScreenMetrics Current();
};

}  // namespace Engine::Render
