#include "engine/render/Screen.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace Engine::Render {

ScreenMetrics Screen::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime == nullptr) return kHeadless;
    const RenderSystem& system = runtime->System<RenderSystem>();
    if (system.simulatedScreen()) return *system.simulatedScreen();
    const IRenderBackend& backend = system.backend();
    if (!backend.drawsFrames()) return kHeadless;
    const Vector2 size = backend.outputSize();
    return {Mathf::RoundToInt(size.x), Mathf::RoundToInt(size.y), kDesktopDpi * backend.pixelDensity(), std::nullopt};
}

int Screen::width() { return Current().width; }

int Screen::height() { return Current().height; }

float Screen::dpi() { return Current().dpi; }

ScreenOrientation Screen::orientation() {
    const ScreenMetrics metrics = Current();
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
