/*
 * Plays sequences of tweens frame by frame and checks where each part sits on the shared timeline.
 * Tweens made by a helper write their names to a log on completion, so one comparison shows both
 * what ended and in which order. With the fixture's 0.1 s frames, durations translate directly
 * into frame counts. Later tests cover unscaled time, loops, dying targets, killing and the point
 * from which a timeline can no longer be changed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using Engine::Ease;
using Engine::Sequence;
using Engine::Tween;
using Engine::Vector3;
namespace Tweens = Engine::Tweens;

class SequenceTest : public TweenTesting::TweenFixture {
protected:
    // A tween of a float that logs its name when it completes.
    Tween Logged(float& value, float end, float duration, std::string name) {
        // The getter and setter hold a reference to the float, so it must live as long as the
        // tween can still run.
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name = std::move(name)] { log.push_back(name); });
    }

    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirPlaces) {
    float a = 0, b = 0, c = 0, d = 0;
    // The parts lie as follows: a from 0 to 0.2 s, b from 0 to 0.1, d from 0.1 to 0.2, c from 0.2
    // to 0.3, the callback at 0.3 and the interval up to 0.4. Insert places d at an absolute time
    // and leaves the end where it was.
    Sequence sequence = Tweens::NewSequence()
                            .Append(Logged(a, 1, 0.2f, "a"))
                            .Join(Logged(b, 1, 0.1f, "b"))
                            .Append(Logged(c, 1, 0.1f, "c"))
                            .AppendCallback([this] { log.push_back("callback"); })
                            .AppendInterval(0.1f)
                            .Insert(0.1f, Logged(d, 1, 0.1f, "d"))
                            .OnComplete([this] { log.push_back("sequence"); });
    EXPECT_NEAR(sequence.Duration(), 0.4f, 1e-6f);
    runtime.Frame();
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 1.0f) << "joined: runs with the first";
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d, 0.0f) << "inserted at 0.1 s: starts (and reads its start) only then";
    runtime.Frame();
    // Both a and d end at 0.2 s, and a is logged first.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "d"}));
    EXPECT_EQ(c, 0.0f);
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "d", "c", "callback"}));
    EXPECT_TRUE(sequence.IsActive()) << "the interval is still to run";
    runtime.Frame();
    EXPECT_EQ(log.back(), "sequence");
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(activeTweens(), 0u);
}

// A popup's bounced zoom: three scale tweens of a third of the time each,
// to 1.1, 0.95 and 1.0 of the original scale, with the default ease.
struct ZoomSample {
    // Counted from the start of the zoom, with 1 as the state after the first Frame(). Samples
    // must be in rising order, and the last must be the frame on which the sequence ends.
    int frame;
    float factor;
};

void CheckZoomIn(Engine::Runtime& runtime, Engine::Transform& rect, double frameStep,
                 const std::vector<ZoomSample>& samples) {
    runtime.clock().frameStep(frameStep);
    const Vector3 original{2, 3, 1};
    rect.localScale(original);
    const float duration = 0.3f;
    bool shown = false;
    // The original scale is stored before this, because the first step starts from whatever scale
    // it finds. Each later step starts where the one before it ended: 0, then 1.1, 0.95 and 1.0
    // times the original.
    rect.localScale(Vector3::zero());
    Tweens::NewSequence()
        .Append(Tweens::Scale(rect, original * 1.1f, duration / 3))
        .Append(Tweens::Scale(rect, original * 0.95f, duration / 3))
        .Append(Tweens::Scale(rect, original, duration / 3))
        .OnComplete([&] { shown = true; });
    int frame = 0;
    for (const ZoomSample& sample : samples) {
        while (frame < sample.frame) {
            // Checked before each frame, so a sequence that completes even one frame early fails
            // here.
            EXPECT_FALSE(shown) << "shown before frame " << frame + 1;
            runtime.Frame();
            ++frame;
        }
        SCOPED_TRACE(frame);
        const Vector3 expected = original * sample.factor;
        EXPECT_NEAR(rect.localScale().x, expected.x, 1e-5f);
        EXPECT_NEAR(rect.localScale().y, expected.y, 1e-5f);
        EXPECT_NEAR(rect.localScale().z, expected.z, 1e-5f);
    }
    // Compared without tolerance, since any rounding left over would stay on the popup for good.
    EXPECT_EQ(rect.localScale(), original) << "lands exactly on the original scale";
    EXPECT_TRUE(shown);
}

TEST_F(SequenceTest, BouncedZoomHitsEachStepOnTime) {
    Engine::Transform& rect = Create("popup").transform();
    // One frame covers one whole step here. The second run can reuse the same transform because
    // the first sequence has finished and the helper sets the scale anew.
    CheckZoomIn(runtime, rect, 0.1, {{1, 1.1f}, {2, 0.95f}, {3, 1.0f}});
    // Halfway through each step the default OutQuad has gone 3/4 of the way.
    CheckZoomIn(runtime, rect, 0.05,
                {{1, 0.825f}, {2, 1.1f}, {3, 1.1f - 0.15f * 0.75f}, {4, 0.95f}, {5, 0.95f + 0.05f * 0.75f}, {6, 1.0f}});
}

TEST_F(SequenceTest, ZoomOutRunsOnUnscaledTimeAndEndsAtZero) {
    Engine::Transform& rect = Create("popup").transform();
    runtime.clock().frameStep(0.15);
    // With game time stopped, the zoom can move only if the sequence passes its unscaled setting
    // on to the tweens inside it.
    Engine::Time::timeScale(0.0f);
    bool hidden = false;
    Tweens::NewSequence()
        .Append(Tweens::Scale(rect, 1.1f, 0.15f))
        .Append(Tweens::Scale(rect, 0.0f, 0.15f))
        .SetUnscaledTime()
        .OnComplete([&] { hidden = true; });
    runtime.Frame();
    EXPECT_NEAR(rect.localScale().x, 1.1f, 1e-6f);
    EXPECT_FALSE(hidden);
    runtime.Frame();
    EXPECT_EQ(rect.localScale(), Vector3::zero());
    EXPECT_TRUE(hidden);
}

TEST_F(SequenceTest, LoopsReplayTheTimelineAndCompleteOnce) {
    float a = 0;
    int completions = 0;
    Tweens::NewSequence()
        .Append(Logged(a, 1, 0.2f, "a"))
        .AppendCallback([this] { log.push_back("callback"); })
        .SetLoops(2)
        .OnComplete([&] { ++completions; });
    // Three frames make 0.3 s: one full pass of 0.2 s and half of the next. The callback belongs
    // to the timeline and runs once in each pass, while OnComplete waits for the last.
    runtime.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "callback"}));
    EXPECT_NEAR(a, 0.5f, 1e-5f) << "the second pass starts again from the recorded start value";
    // The second pass ends on the first of these frames; the other two show that no third one
    // follows.
    runtime.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "callback", "a", "callback"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesDropsOutAndTheRestGoesOn) {
    Engine::GameObject& doomed = Create("doomed");
    Engine::GameObject& survivor = Create("survivor");
    TweenTesting::Tinted& tinted = doomed.AddComponent<TweenTesting::Tinted>();
    bool completed = false;
    Tweens::NewSequence()
        .Append(Tweens::Fade(tinted, 0.0f, 0.3f).OnComplete([this] { log.push_back("fade"); }))
        .Join(Tweens::LocalMove(survivor.transform(), {0, 1, 0}, 0.4f))
        .Append(Tweens::Scale(doomed.transform(), 2.0f, 0.1f))
        .OnComplete([&] { completed = true; });
    // One frame lets the fade begin, so its target dies in the middle of it. The scale tween loses
    // its target before its turn comes.
    runtime.Frame();
    Engine::Destroy(doomed);
    // Six frames in total give 0.6 s, more than the 0.4 s move and the 0.1 s scale need one after
    // the other.
    runtime.RunFrames(5);
    EXPECT_TRUE(completed);
    // The fade's callback is the sole writer to this log, so an empty log means the fade was
    // dropped and not completed.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(survivor.transform().localPosition(), (Vector3{0, 1, 0}));
}

TEST_F(SequenceTest, KillingFromInsideStopsTheRestAndCompletingRunsIt) {
    float a = 0, b = 0;
    // Declared on its own so that the callback below can capture the handle by reference and kill
    // the sequence it is part of.
    Sequence killed = Tweens::NewSequence();
    killed.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f).OnComplete([&] {
              killed.Kill();
          }))
        .Append(Logged(b, 1, 0.1f, "b"))
        .OnComplete([this] { log.push_back("killed"); });
    // The kill comes on the first frame, just as b is due to start, so b keeps its 0 and the
    // sequence's own callback does not run.
    runtime.RunFrames(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(log.empty());

    float c = 0, d = 0;
    Sequence completed = Tweens::NewSequence()
                             .Append(Logged(c, 1, 0.2f, "c"))
                             .Append(Logged(d, 2, 0.2f, "d"))
                             .OnComplete([this] { log.push_back("completed"); });
    runtime.Frame();
    // Only c has begun, and it is halfway. Kill(true) still plays the remaining timeline in order,
    // so d reaches 2 and the callbacks run as they would have in normal play.
    completed.Kill(true);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "d", "completed"}));
    runtime.RunFrames(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SequenceTest, TheTimelineIsFixedOnceItRuns) {
    float a = 0, b = 0;
    Tween nested = Logged(a, 1, 0.3f, "a");
    Sequence sequence = Tweens::NewSequence().Append(nested);
    // A tween can be part of one sequence at most; a second Append throws.
    EXPECT_THROW(Tweens::NewSequence().Append(nested), std::logic_error);
    nested.Kill();
    nested.Complete();
    EXPECT_TRUE(nested.IsActive()) << "a nested tween belongs to its sequence";
    Tween started = Logged(b, 1, 0.3f, "b");
    // This frame starts both the loose tween and the sequence. From then on the tween can't be
    // nested and the sequence can't be extended.
    runtime.Frame();
    EXPECT_THROW(Tweens::NewSequence().Append(started), std::logic_error);
    EXPECT_THROW(sequence.AppendInterval(1.0f), std::logic_error);

    sequence.Kill();
    Tween orphan = Logged(b, 1, 0.3f, "orphan");
    // Unlike a running sequence, a killed one doesn't throw; it takes the tween down with it.
    sequence.Append(orphan);
    EXPECT_FALSE(orphan.IsActive()) << "added to a dead sequence: does not play on its own";
}

}  // namespace
