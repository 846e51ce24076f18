/*
 * Gives each test its own runtime, so a Frame() call advances tweens by a known step and tests can
 * ask how many are still active.
 */
#pragma once
// A runtime whose virtual frames last 0.1 s, and a tweenable component.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweenable.h"
#include "engine/tween/Tweens.h"

namespace TweenTesting {

class Tinted final : public Engine::Component, public Engine::IColorTweenable {
public:
    Engine::Color color = Engine::Color::white();
    // Counts setter calls, so a test can tell that a tween ran even if the colour looks the same.
    int writes = 0;

    [[nodiscard]] Engine::Color TweenColor() const override { return color; }
    void TweenColor(Engine::Color value) override {
        color = value;
        ++writes;
    }
};

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { runtime.clock().frameStep(0.1); }

    Engine::GameObject& Create(std::string name) {
        return runtime.scenes().activeScene().CreateGameObject(std::move(name));
    }
    // Zero once finished and killed tweens have been removed.
    [[nodiscard]] size_t activeTweens() { return runtime.System<Engine::TweenManager>().activeCount(); }

    Engine::Runtime runtime;
};

}  // namespace TweenTesting
