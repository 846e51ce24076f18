/*
 * Animation clips are played on one object while a virtual clock advances 0.1 s a frame, so the
 * normalized time after any number of frames can be calculated. Clips made by the fixture record
 * the times they are sampled at; the second test watches the renderer's sprite instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Engine::GameObject;
using Engine::Render::AnimationClip;
using Engine::Render::Animator;

class AnimatorTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Virtual, 0.1, 1}};
    GameObject& object = runtime.scenes().activeScene().CreateGameObject("enemy");
    std::vector<float> samples;

    // The callback holds this, so the clip must not be sampled after the fixture is gone.
    AnimationClip Recording(std::string name, float length, bool loop) {
        return {std::move(name), length, loop, [this](GameObject&, float t) { samples.push_back(t); }};
    }
};

TEST_F(AnimatorTest, PlaysStatesOverGameTimeAndHoldsOrLoopsAtTheEnd) {
    Animator& animator = object.AddComponent<Animator>(std::vector<AnimationClip>{
        Recording("idle", 1.0f, true), Recording("enemy_bounce", 0.2f, false)});
    animator.Play("enemy_bounce");
    EXPECT_EQ(samples, std::vector<float>{0.0f}) << "the first pose at once";
    // Play gave one sample and each frame adds another, also after the end: 0, then 0.1 / 0.2 =
    // 0.5, 1 and 1 again.
    runtime.RunFrames(3);
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_NEAR(samples[1], 0.5f, 1e-5f);
    EXPECT_EQ(samples[3], 1.0f) << "a non-looping state holds its last pose";
    EXPECT_EQ(animator.currentState(), "enemy_bounce");

    animator.Rebind();
    EXPECT_EQ(animator.currentState(), "idle");
    // Twelve frames are 1.2 s of a 1 s loop, which leaves 0.2.
    runtime.RunFrames(12);
    EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-4f) << "looping wraps";

    Engine::Time::timeScale(0.0f);
    animator.updateMode(Animator::UpdateMode::UnscaledTime);
    runtime.Frame();
    EXPECT_NEAR(animator.normalizedTime(), 0.3f, 1e-4f) << "interface animations run while the game is paused";

    // Unscaled time still runs here, so an animator that went on playing would add a sample.
    animator.StopPlayback();
    const auto count = samples.size();
    runtime.Frame();
    EXPECT_EQ(samples.size(), count);

    Engine::ScopedLogCapture log;
    animator.Play("missing");
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
}

TEST_F(AnimatorTest, SpriteFramesSwapTheRendererSprite) {
    const auto a = Engine::Render::SpriteFactory::Circle(1.0f);
    const auto b = Engine::Render::SpriteFactory::Triangle(1.0f);
    auto& renderer = object.AddComponent<Engine::Render::SpriteRenderer>();
    Animator& animator = object.AddComponent<Animator>();
    animator.AddState(Engine::Render::SpriteFrames("bite", {a, b}, 5.0f, false));
    animator.Play("bite");
    EXPECT_EQ(renderer.sprite(), a);
    // At 5 sprites a second each lasts 0.2 s, or two frames. The five frames after that run past
    // the 0.4 s end, where the last sprite stays.
    runtime.RunFrames(2);
    EXPECT_EQ(renderer.sprite(), b);
    runtime.RunFrames(5);
    EXPECT_EQ(renderer.sprite(), b);
}

}  // namespace
