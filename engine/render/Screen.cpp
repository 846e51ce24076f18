/*
 * Answers screen queries by working out the metrics afresh on each call, so nothing is cached
 * here. Within a runtime, simulated metrics come first; without a runtime, or with a backend that
 * draws no frames, the held device's own screen or the phone default is used. Otherwise the
 * backend's output size decides, with a held device's borders and density rescaled to it. Simulate
 * needs a current runtime, because the metrics are stored in its render system.
 */
#include "engine/render/Screen.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/render/RenderSystem.h"

namespace Engine::Render {
namespace {

// The held device's screen shown on `output` pixels: the unsafe borders and
// the density scale with the output, so the physical size stays the device's.
ScreenMetrics DeviceScreen(const Platform::DeviceProfile& device, Platform::Orientation orientation,
                           std::optional<Vector2> output) {
    const Platform::PixelSize size = device.ScreenSize(orientation);
    const Platform::Insets& insets = device.InsetsOf(orientation);
    const Vector2 pixels = output.value_or(Vector2{static_cast<float>(size.width), static_cast<float>(size.height)});
    // A 1000 x 2000 device shown on 500 x 1000 pixels gives 0.5 on both axes, so a top inset of
    // 100 becomes 50.
    const float scaleX = pixels.x / static_cast<float>(size.width);
    const float scaleY = pixels.y / static_cast<float>(size.height);
    const float left = static_cast<float>(insets.left) * scaleX;
    const float bottom = static_cast<float>(insets.bottom) * scaleY;
    const Rect safeArea(left, bottom, pixels.x - left - static_cast<float>(insets.right) * scaleX,
                        pixels.y - bottom - static_cast<float>(insets.top) * scaleY);
    // Density follows the horizontal scale: 1000 pixels at 400 dpi and 500 pixels at 200 dpi are
    // both 2.5 inches wide.
    return {Mathf::RoundToInt(pixels.x), Mathf::RoundToInt(pixels.y), device.dpi * scaleX, safeArea};
}

}  // namespace

ScreenMetrics Screen::Current() {
    const Platform::DeviceProfile& device = Platform::CurrentDevice();
    const auto headless = [&device] {
        return device.hasFixedScreen() ? DeviceScreen(device, Platform::CurrentOrientation(), std::nullopt) : kHeadless;
    };
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) return headless();
    const RenderSystem& system = runtime->System<RenderSystem>();
    if (system.simulatedScreen()) return *system.simulatedScreen();
    const IRenderBackend& backend = system.backend();
    if (!backend.drawsFrames()) return headless();
    const Vector2 size = backend.outputSize();
    if (device.hasFixedScreen()) return DeviceScreen(device, Platform::CurrentOrientation(), size);
    return {Mathf::RoundToInt(size.x), Mathf::RoundToInt(size.y), kDesktopDpi * backend.pixelDensity(), std::nullopt};
}

int Screen::width() { return Current().width; }

int Screen::height() { return Current().height; }

float Screen::dpi() { return Current().dpi; }

ScreenOrientation Screen::orientation() {
    const ScreenMetrics metrics = Current();
    // Only two of the four orientations are ever reported, since the size alone cannot tell which
    // way up the screen is.
    return metrics.height >= metrics.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Rect Screen::safeArea() {
    const ScreenMetrics metrics = Current();
    return metrics.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(metrics.width), static_cast<float>(metrics.height)));
}

void Screen::Simulate(std::optional<ScreenMetrics> metrics) {
    Runtime::Current().System<RenderSystem>().simulatedScreen(std::move(metrics));
}

}  // namespace Engine::Render
