/*
 * Follows single tweens from creation to their end, stepping the runtime and reading the animated
 * values after each step. Most tests use plain floats through getter and setter lambdas; others
 * animate a transform or the tinted component, to which a tween is tied and with which it dies.
 * The handles are used to pause, complete or kill tweens, also after these have ended. Completion
 * counters run through the tests, because a callback must come once after a completion and not at
 * all after a plain kill.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using Engine::Ease;
using Engine::Tween;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;
using TweenTesting::Tinted;

class TweenTest : public TweenTesting::TweenFixture {};

TEST_F(TweenTest, ReachesItsEndValueExactlyThenCompletesOnce) {
    float value = 0.1f;
    std::vector<float> seenByCallback;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 0.7f, 0.3f)
                      .OnComplete([&] { seenByCallback.push_back(value); });
    runtime.Frame();
    // The default ease is OutQuad: 1/3 of the time gives 5/9 of the way.
    EXPECT_NEAR(value, 0.1f + 0.6f * 5.0f / 9.0f, 1e-5f);
    // The tween ends on the third frame. The end value itself is written, as 0.1f + 0.6f need not
    // equal 0.7f in floating point.
    runtime.RunFrames(2);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(seenByCallback, std::vector<float>{0.7f}) << "the callback runs after the end value is applied";
    EXPECT_FALSE(tween.IsActive());
    // Extra frames would show a callback that fires again.
    runtime.RunFrames(3);
    EXPECT_EQ(seenByCallback.size(), 1u);
    EXPECT_EQ(activeTweens(), 0u);
}

TEST_F(TweenTest, EveryValueKindAndTransformPropertyArrives) {
    Engine::GameObject& parent = Create("parent");
    parent.transform().position({10, 0, 0});
    Engine::GameObject& child = Create("child");
    // Passing false keeps the child's local values, so it starts at local x 0, which is world x 10
    // under this parent.
    child.transform().SetParent(&parent.transform(), false);
    // Halfway from -10 to 80 is 35 degrees. Going from 350 down to 80 would give 215 instead.
    child.transform().localEulerAngles({0, 0, 350});
    Engine::Vector2 v2;
    Engine::Color color = Engine::Color::clear();
    Tweens::To([&] { return v2; }, [&](Engine::Vector2 v) { v2 = v; }, {4, -2}, 0.2f).SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](Engine::Color c) { color = c; }, Engine::Color::white(), 0.2f)
        .SetEase(Ease::Linear);
    Tweens::Move(child.transform(), {12, 1, 0}, 0.2f).SetEase(Ease::Linear);
    Tweens::Scale(child.transform(), 3.0f, 0.2f).SetEase(Ease::Linear);
    Tweens::LocalRotateZ(child.transform(), 80.0f, 0.2f).SetEase(Ease::Linear);

    runtime.Frame();
    EXPECT_NEAR(v2.x, 2.0f, 1e-5f);
    EXPECT_NEAR(color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(child.transform().localScale().y, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localEulerAngles().z, 35.0f, 1e-3f) << "from -10 degrees, the short way";

    runtime.Frame();
    EXPECT_EQ(v2, (Engine::Vector2{4, -2}));
    EXPECT_EQ(color, Engine::Color::white());
    // Move takes a world position: 12 in the world is 2 relative to the parent at 10.
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_EQ(child.transform().localScale(), (Vector3{3, 3, 3}));
    EXPECT_NEAR(child.transform().localEulerAngles().z, 80.0f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0.0f;
    int writes = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; ++writes; }, 10.0f, 0.2f)
        .SetDelay(0.2f)
        .SetEase(Ease::Linear);
    runtime.Frame();
    EXPECT_EQ(writes, 0) << "nothing is touched during the delay";
    // Changed in the middle of the delay to tell the two possible start values apart. Halfway from
    // 5 to 10 is 7.5; a start value read at creation would give 5.
    value = 5.0f;
    runtime.Frame();
    // The delay is used up exactly on this frame, leaving no time for the tween to move.
    EXPECT_EQ(value, 5.0f);
    runtime.Frame();
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    runtime.Frame();
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tween paused = Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.3f);
    Tween running = Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.3f)
                        .SetUnscaledTime();
    Engine::Time::timeScale(0.0f);
    // Three frames complete the unscaled tween and give the other one no time at all.
    runtime.RunFrames(3);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(running.IsActive());
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(paused.IsActive());
    Engine::Time::timeScale(0.5f);
    // At half speed each frame counts 0.05 s, so the 0.3 s tween needs six of them.
    runtime.RunFrames(6);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirTarget) {
    Engine::GameObject& object = Create("popup");
    Tinted& tinted = object.AddComponent<Tinted>();
    int completions = 0;
    Tween fade = Tweens::Fade(tinted, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween scale = Tweens::Scale(object.transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    runtime.Frame();
    // Shows that the fade was really running before its target is destroyed.
    EXPECT_EQ(tinted.writes, 1);
    Engine::Destroy(object);
    // Deleted at the end of the next frame; every later step would touch freed
    // memory (the sanitizer build reports it) were the tweens still running.
    runtime.RunFrames(12);
    // The 1 s tweens would have completed within those 12 frames, so the zero count below means
    // they were stopped and not merely unfinished.
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(activeTweens(), 0u);
    fade.Complete();
    scale.Kill(true);
    EXPECT_EQ(completions, 0) << "a handle to a dead tween does nothing";
}

TEST_F(TweenTest, KillTweensOfStopsWhereTheTweenIs) {
    Engine::GameObject& object = Create("object");
    Tinted& tinted = object.AddComponent<Tinted>();
    int completions = 0;
    Tweens::LocalMove(object.transform(), {1, 0, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::Scale(object.transform(), 2.0f, 0.4f);
    Tweens::ColorTo(tinted, Engine::Color::red(), 0.4f);
    runtime.Frame();
    // The move and the scale are tied to the transform. The colour tween is tied to the component
    // on the same object, so it isn't counted and plays on.
    EXPECT_EQ(Tweens::KillTweensOf(object.transform()), 2);
    // One frame of four has passed, so x stays at 0.25 while the colour tween has time to finish.
    runtime.RunFrames(4);
    EXPECT_NEAR(object.transform().localPosition().x, 0.25f, 1e-5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tinted.color, Engine::Color::red()) << "the component's own tween is tied to the component";
    // A finished tween no longer counts as one to kill.
    EXPECT_EQ(Tweens::KillTweensOf(tinted), 0);

    Tweens::ColorTo(tinted, Engine::Color::blue(), 0.4f).OnComplete([&] { ++completions; });
    // Passing true applies the end value and runs the callback at once, even though this tween
    // hasn't had a single frame.
    EXPECT_EQ(Tweens::KillTweensOf(tinted, true), 1);
    EXPECT_EQ(tinted.color, Engine::Color::blue());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CallbacksMayKillStartAndCompleteOtherTweens) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::vector<std::string> log;
    // Empty handles, declared first so that the callbacks can capture them by reference. They are
    // filled in later, before any callback reads them.
    Tween tweenB;
    Tween tweenC;
    Tween tweenD = Tweens::To([&] { return d; }, [&](float v) { d = v; }, 1.0f, 5.0f).OnComplete([&] {
        log.push_back("d");
    });
    // Created before tweenB and of the same length. Both are due on the second frame, and this
    // callback runs first and kills tweenB before its turn.
    Tween tweenA = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.2f).OnComplete([&] {
        log.push_back("a");
        tweenB.Kill();
        // Complete() runs the other callback right here, within this one, which is why "d"
        // directly follows "a" in the log.
        tweenD.Complete();
        tweenC = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.1f).OnComplete([&] {
            log.push_back("c");
        });
    });
    tweenB = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.2f).OnComplete([&] {
        log.push_back("b");
    });
    runtime.Frame();
    // Half the duration has passed, so a later step of tweenB would change this value visibly.
    const float bBefore = b;
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(b, bBefore) << "killed earlier in the same step, so never moved again";
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(c, 0.0f) << "a tween started during the step first moves in the next frame";
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(activeTweens(), 0u);
}

TEST_F(TweenTest, CompleteKillPauseAndLoopsThroughTheHandle) {
    float value = 0.0f;
    int completions = 0;
    // The tweens made here share one value and one counter. That is why most sections set the
    // value back to 0 first, while the expected count keeps growing.
    const auto make = [&](float duration) {
        return Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnComplete([&] { ++completions; });
    };

    Tween completed = make(1.0f).SetDelay(5.0f);
    completed.Complete();
    EXPECT_EQ(value, 1.0f) << "completing during the delay still reads the start and applies the end";
    EXPECT_EQ(completions, 1);
    // The tween is already over, so neither of these calls may run the callback a second time.
    completed.Complete();
    completed.Kill(true);
    EXPECT_EQ(completions, 1);

    value = 0.0f;
    Tween killed = make(1.0f);
    runtime.Frame();
    killed.Kill();
    runtime.RunFrames(10);
    EXPECT_NEAR(value, 0.1f, 1e-5f);
    EXPECT_EQ(completions, 1);

    value = 0.0f;
    Tween paused = make(0.2f);
    paused.Pause();
    // Longer than the tween's 0.2 s, so it would have finished had the pause not held it. Paused
    // tweens stay active but aren't playing.
    runtime.RunFrames(3);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(paused.IsActive());
    EXPECT_FALSE(paused.IsPlaying());
    paused.Play();
    runtime.Frame();
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    paused.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 2);

    value = 0.0f;
    Tween twice = make(0.2f).SetLoops(2);
    // Two loops of 0.2 s take four frames; the third is halfway through the second loop. The
    // callback waits for the final loop.
    runtime.RunFrames(3);
    EXPECT_NEAR(value, 0.5f, 1e-5f) << "the second loop restarts from the start value";
    EXPECT_EQ(completions, 2);
    runtime.Frame();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 3);

    Tween forever = make(0.2f).SetLoops(Engine::kInfiniteLoops);
    // Ten and a half passes without a completion. Complete() is what ends an endless tween, and it
    // runs the callback once.
    runtime.RunFrames(21);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_EQ(completions, 3);
    forever.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 4);

    // A handle without a tween accepts the whole chain of calls and does nothing.
    Tween empty;
    empty.SetDelay(1.0f).SetEase(Ease::InBack).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, FailuresAreLoggedAndOthersGoOn) {
    // Created before the tweens so that it is in place when their exceptions are logged.
    Engine::ScopedLogCapture capture;
    float value = 0.0f;
    // This setter fails on its first write and the tween is dropped. Were it kept, it would fail
    // again on each of the three frames and the log would hold more than two exceptions.
    Tweens::To([&] { return value; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 0.3f);
    Tween failingCallback = Tweens::To([&] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([] {
        throw std::runtime_error("callback failed");
    });
    int completions = 0;
    // Created after both failing tweens, so it completes only if their exceptions don't break off
    // the update for the tweens that follow.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f).OnComplete([&] { ++completions; });
    runtime.RunFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
    // A throwing callback doesn't keep its tween alive.
    EXPECT_FALSE(failingCallback.IsActive());
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Exception).size(), 2u);
    EXPECT_EQ(activeTweens(), 0u);
}

}  // namespace
