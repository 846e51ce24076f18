#pragma once
// A runtime on a simulated phone of 1080 x 2400 pixels whose safe area
// leaves 60 pixels at the bottom (home indicator) and 90 at the top (notch),
// with a root canvas of scale factor 3 (360 x 800 units).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"

namespace SafeAreaTesting {

inline Engine::Render::ScreenMetrics Phone(int width, int height, std::optional<Engine::Rect> safeArea) {
    return {width, height, 420.0f, safeArea};
}

inline Engine::Render::ScreenMetrics NotchedPortrait() { return Phone(1080, 2400, Engine::Rect{0, 60, 1080, 2250}); }

class SafeAreaTest : public ::testing::Test {
protected:
    SafeAreaTest() : canvasObject(MakeCanvas()), canvas(*canvasObject.GetComponent<Engine::UI::Canvas>()) {}

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    // A rectangle under `parent`, stretched over it.
    Engine::GameObject& MakeChild(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = scene().CreateGameObject(name, &parent.transform());
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        rect.anchorMin({0, 0});
        rect.anchorMax({1, 1});
        rect.sizeDelta({0, 0});
        return object;
    }

    void Simulate(const Engine::Render::ScreenMetrics& metrics) { Engine::Render::Screen::Simulate(metrics); }

    Engine::Runtime runtime;
    Engine::GameObject& canvasObject;
    Engine::UI::Canvas& canvas;

private:
    Engine::GameObject& MakeCanvas() {
        Engine::Render::Screen::Simulate(NotchedPortrait());
        Engine::GameObject& object = scene().CreateGameObject("Canvas");
        object.AddComponent<Engine::UI::Canvas>().scaleFactor(3.0f);
        Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate();
        return object;
    }
};

}  // namespace SafeAreaTesting
