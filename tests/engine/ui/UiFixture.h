#pragma once
// A runtime with a simulated 1000 x 2000 screen and helpers to build
// interface objects under a root canvas of scale 1.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"

namespace UiTesting {

inline constexpr float kScreenWidth = 1000.0f;
inline constexpr float kScreenHeight = 2000.0f;

class UiTest : public ::testing::Test {
protected:
    UiTest() { Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1000, 2000, 420.0f, std::nullopt}); }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    Engine::GameObject& MakeCanvas(const std::string& name = "Canvas") {
        Engine::GameObject& object = scene().CreateGameObject(name);
        object.AddComponent<Engine::UI::Canvas>();
        return object;
    }

    // A rectangle anchored and pivoted at its parent's bottom left, placed at
    // `position` with `size` (units).
    Engine::GameObject& MakeRect(const std::string& name, Engine::GameObject& parent, Engine::Vector2 position,
                                 Engine::Vector2 size) {
        Engine::GameObject& object = scene().CreateGameObject(name, &parent.transform());
        auto& rect = object.AddComponent<Engine::UI::RectTransform>();
        rect.anchorMin({0, 0});
        rect.anchorMax({0, 0});
        rect.pivot({0, 0});
        rect.anchoredPosition(position);
        rect.sizeDelta(size);
        return object;
    }

    static Engine::UI::RectTransform& RectOf(Engine::GameObject& object) {
        return Engine::UI::RectTransform::Of(object);
    }

    void Update() { Engine::UI::CanvasUpdateRegistry::Instance().PerformUpdate(); }

    Engine::Runtime runtime;
};

}  // namespace UiTesting
