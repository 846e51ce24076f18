/*
 * Checks routines and named delayed calls that belong to a component and are resumed by the
 * runtime's frames. The Owner's coroutines note their progress in a shared list; each test starts
 * some, advances the runtime by frames or seconds, and compares the list. Starting a routine runs
 * it at once up to its first wait, so what is noted before any frame has run matters too.
 * Disabling the owner must end both its routines and its pending calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routines/DelayedCalls.h"
#include "engine/routines/Routine.h"
#include "engine/tasks/Task.h"

namespace {

using Engine::Routine;

class Owner : public Engine::Component {
public:
    // Filled by the coroutines in the order they get on, so comparing the whole list checks both
    // what ran and when.
    std::vector<std::string> steps;

    Routine WaitGame(float seconds) {
        steps.push_back("begin");
        co_await Engine::WaitForSeconds(seconds);
        steps.push_back("game");
    }
    Routine WaitReal(float seconds) {
        co_await Engine::WaitForSecondsRealtime(seconds);
        steps.push_back("real");
    }
    Routine Frames() {
        co_await Engine::NextFrame{};
        steps.push_back("frame " + std::to_string(Engine::Time::frameCount()));
    }
    Routine Outer() {
        co_await Inner();
        steps.push_back("outer");
    }
    Routine Inner() {
        co_await Engine::WaitForSeconds(0.1f);
        steps.push_back("inner");
    }
    // Waits a frame before throwing, so the exception arises while the runtime resumes the routine
    // and not inside StartRoutine.
    Routine Fails() {
        co_await Engine::NextFrame{};
        throw std::runtime_error("routine failed");
    }
    Routine AwaitTask(Engine::Task<int> task) {
        const int value = co_await task;
        steps.push_back("task " + std::to_string(value));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Must be declared before owner, whose initialiser creates the object in this runtime's active
    // scene.
    Engine::Runtime runtime;
    Owner& owner = runtime.scenes().activeScene().CreateGameObject("owner").AddComponent<Owner>();
};

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
    Engine::StartRoutine(owner, owner.WaitGame(0.5f));
    Engine::StartRoutine(owner, owner.WaitReal(0.5f));
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin"})) << "a routine runs at once up to its first wait";
    Engine::Time::timeScale(0.0f);
    // One real second passes but no game time, so the real-time wait of 0.5 ends and the game-time
    // wait keeps its full 0.5 seconds.
    runtime.RunFor(1.0);
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin", "real"}));
    Engine::Time::timeScale(1.0f);
    // At scale 1 the game wait has 0.45 of its 0.5 seconds behind it here, and 0.55 after the next
    // run.
    runtime.RunFor(0.45);
    EXPECT_EQ(owner.steps.size(), 2u);
    runtime.RunFor(0.1);
    EXPECT_EQ(owner.steps.back(), "game");
}

TEST_F(RoutineTest, NextFrameNeverResumesInTheSameFrame) {
    // Uses up frame 1, so that the routine starts between frames and "frame 2" can only come from
    // the frame after its start.
    runtime.Frame();
    Engine::StartRoutine(owner, owner.Frames());
    runtime.Frame();
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"frame 2"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheOwnerIsDisabledEvenIfReenabled) {
    Engine::StartRoutine(owner, owner.WaitGame(0.1f));
    // The wait must end for good at the deactivation. Were the routine only held back while
    // inactive, the activation below would let "game" appear.
    owner.gameObject().SetActive(false);
    owner.gameObject().SetActive(true);  // like a pooled object reused in the same frame
    runtime.RunFor(0.5);
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"begin"}));

    Engine::StartRoutine(owner, owner.WaitGame(0.1f));
    Engine::Destroy(owner.gameObject());
    runtime.RunFor(0.5);  // the frame must not resume into a deleted owner
    SUCCEED();
}

TEST_F(RoutineTest, NestedRoutinesFinishBeforeTheOuterGoesOn) {
    Engine::StartRoutine(owner, owner.Outer());
    runtime.RunFor(0.5);
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStops) {
    Engine::ScopedLogCapture capture;
    const auto handle = Engine::StartRoutine(owner, owner.Fails());
    // Still running, because the throw comes after the first wait, in a later frame.
    EXPECT_TRUE(Engine::IsRunning(handle));
    runtime.RunFrames(2);
    EXPECT_FALSE(Engine::IsRunning(handle));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Exception, "std::runtime_error: routine failed"));
}

TEST_F(RoutineTest, ARoutineAwaitsATask) {
    Engine::TaskCompletionSource<int> source;
    Engine::StartRoutine(owner, owner.AwaitTask(source.task()));
    runtime.RunFrames(3);
    // An unfinished task holds the routine across frames; once the result is set, a single frame
    // is enough to go on.
    EXPECT_TRUE(owner.steps.empty());
    source.SetResult(7);
    runtime.RunFrames(1);
    EXPECT_EQ(owner.steps, (std::vector<std::string>{"task 7"}));
}

TEST_F(RoutineTest, NamedDelayedCallsRunOnceAndCanBeCancelled) {
    int fired = 0;
    Engine::Invoke(owner, "Fire", 2.0f, [&] { ++fired; });
    // Adds 100 rather than 1, so a cancelled call that still ran would show in the total and
    // couldn't pass for "Fire".
    Engine::Invoke(owner, "Other", 1.0f, [&] { fired += 100; });
    EXPECT_TRUE(Engine::IsInvoking(owner, "Fire"));
    Engine::CancelInvoke(owner, "Other");
    runtime.RunFor(1.9);
    EXPECT_EQ(fired, 0);
    runtime.RunFor(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(Engine::IsInvoking(owner, "Fire"));

    Engine::Invoke(owner, "Fire", 0.5f, [&] { ++fired; });
    // Off and on again with no frame between: the pending call must be dropped by the disabling
    // itself, not by a check when it falls due.
    owner.enabled(false);
    owner.enabled(true);
    runtime.RunFor(1.0);
    EXPECT_EQ(fired, 1) << "disabling drops pending calls";
}

TEST_F(RoutineTest, AnInactiveOwnerCannotStartRoutines) {
    Engine::ScopedLogCapture capture;
    owner.enabled(false);
    EXPECT_FALSE(Engine::StartRoutine(owner, owner.WaitGame(1.0f)).valid());
    // "begin" is missing although WaitGame was called: the call only makes the routine, and a
    // refused start runs none of its body.
    EXPECT_TRUE(owner.steps.empty());
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Warning).size(), 1u);
}

}  // namespace
