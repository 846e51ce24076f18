#pragma once
// A runtime whose frames are drawn by the real SDL software backend into a
// small offscreen surface, and helpers to read the result.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlBackend.h"

namespace RenderTesting {

inline constexpr int kWidth = 100;
inline constexpr int kHeight = 200;
inline const Engine::Color kBackground{0.0f, 0.0f, 1.0f, 1.0f};

class OffscreenFixture : public ::testing::Test {
protected:
    OffscreenFixture() {
        auto offscreen = Engine::Render::SdlBackend::CreateOffscreen(kWidth, kHeight);
        backend = offscreen.get();
        render().UseBackend(std::move(offscreen));
        // Orthographic size 5 on 100 x 200: 20 pixels per unit, 5 x 10 units visible.
        Engine::GameObject& cameraObject = scene().CreateGameObject("camera");
        cameraObject.transform().position({0.0f, 0.0f, -10.0f});
        camera = &cameraObject.AddComponent<Engine::Render::Camera>();
        camera->orthographicSize(5.0f);
        camera->backgroundColor(kBackground);
    }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }
    [[nodiscard]] Engine::Render::RenderSystem& render() { return runtime.System<Engine::Render::RenderSystem>(); }

    // Renders one frame and returns its pixels.
    Engine::Render::Image Frame() {
        runtime.Frame();
        return backend->Capture(render().lastFrame(), kBackground);
    }

    // The pixel under a world point.
    static Engine::Color32 At(const Engine::Render::Image& image, Engine::Vector2 world) {
        const int x = static_cast<int>(kWidth / 2 + world.x * 20.0f);
        const int y = static_cast<int>(kHeight / 2 - world.y * 20.0f);
        const auto* p = &image.rgba.at((static_cast<std::size_t>(y) * image.width + x) * 4);
        return {p[0], p[1], p[2], p[3]};
    }

    Engine::Runtime runtime;
    Engine::Render::SdlBackend* backend = nullptr;
    Engine::Render::Camera* camera = nullptr;
};

inline const Engine::Color32 kBlue{0, 0, 255, 255};
inline const Engine::Color32 kRed{255, 0, 0, 255};
inline const Engine::Color32 kGreen{0, 255, 0, 255};

}  // namespace RenderTesting
