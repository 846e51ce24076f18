#pragma once
// IRenderBackend: where a frame's DrawList goes. The SDL backend draws it to
// a window or an offscreen surface; the null backend (headless runs) draws
// nothing and tells the RenderSystem not to produce frames at all.

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace Engine::Render {

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    // False for the null backend: nothing is shown, so producing is skipped.
    [[nodiscard]] virtual bool drawsFrames() const = 0;
    // Whether the coming frame is to be produced at all. A window shows
    // every frame; a target whose frames are only ever saved needs just
    // the frames it saves.
    [[nodiscard]] virtual bool wantsFrame() const { return drawsFrames(); }
    // The render output in pixels, and pixels per window point (1 without
    // high-DPI scaling).
    [[nodiscard]] virtual Vector2 outputSize() const = 0;
    [[nodiscard]] virtual float pixelDensity() const = 0;
    // Clears to `background`, draws the list's commands in order and shows
    // the result.
    virtual void Present(const DrawList& list, Color background) = 0;
    // Writes the next presented frame to `path` (PNG). False when this
    // backend cannot take screenshots.
    virtual bool RequestScreenshot(std::string path) = 0;
};

// Headless: no SDL video at all. Reports the phone metric Screen documents.
class NullBackend final : public IRenderBackend {
public:
    [[nodiscard]] bool drawsFrames() const override { return false; }
    [[nodiscard]] Vector2 outputSize() const override {
        return {static_cast<float>(Screen::kHeadless.width), static_cast<float>(Screen::kHeadless.height)};
    }
    [[nodiscard]] float pixelDensity() const override { return 1.0f; }
    void Present(const DrawList&, Color) override {}
    bool RequestScreenshot(std::string) override { return false; }
};

}  // namespace Engine::Render
