#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

#include "engine/core/Runtime.h"
#include "engine/tasks/Task.h"

namespace {

using Engine::Task;
using Engine::TaskCompletionSource;

Task<int> Twice(Task<int> input) {
    const int value = co_await input;
    co_return value * 2;
}

// The coroutine keeps both references across its suspension, so the caller's variables must
// outlive the task.
Task<void> RecordThread(Task<int> input, std::thread::id& resumedOn, int& value) {
    value = co_await input;
    resumedOn = std::this_thread::get_id();
}

Task<int> Fails() {
    co_await Engine::Delay(10);
    throw std::invalid_argument("bad input");
}

Task<void> Cancels() {
    co_await Engine::Delay(0);
    throw Engine::TaskCanceledException();
}

TEST(TaskTest, ContinuationsRunOnTheMainThreadWhoeverCompletes) {
    Engine::Runtime runtime;
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    int value = 0;
    Task<void> done = RecordThread(source.task(), resumedOn, value);

    std::thread worker([source]() mutable { source.SetResult(21); });
    // Joining first makes sure the result is set, so an unfinished task can only be waiting for
    // Frame().
    worker.join();
    EXPECT_FALSE(done.IsCompleted()) << "the continuation waits for the main thread";
    runtime.Frame();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(value, 21);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(TaskTest, ChainsResultsFailuresAndCancellation) {
    Engine::Runtime runtime;
    TaskCompletionSource<int> source;
    Task<int> doubled = Twice(source.task());
    source.SetResult(4);
    // The first result stays: 4 is doubled to 8 although two later attempts offer 5.
    EXPECT_THROW(source.SetResult(5), std::logic_error);
    EXPECT_FALSE(source.TrySetResult(5));
    runtime.Frame();
    EXPECT_EQ(doubled.Result(), 8);

    Task<int> failing = Fails();
    Task<void> canceled = Cancels();
    EXPECT_THROW((void)failing.Result(), std::logic_error) << "not completed yet";
    runtime.RunFor(0.1);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW((void)failing.Result(), std::invalid_argument);
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_THROW(canceled.Result(), Engine::TaskCanceledException);
}

TEST(TaskTest, DelayFollowsRealTimeOfTheClock) {
    Engine::Runtime runtime;  // 1/60 s virtual frames
    // A stopped game clock must not hold up the delay, which still ends on the seventh frame.
    Engine::Time::timeScale(0.0f);
    Task<void> delay = Engine::Delay(100);
    bool continued = false;
    delay.ContinueWith([&](const Task<void>& t) { continued = t.IsCompletedSuccessfully(); });
    runtime.RunFrames(5);  // 83 ms
    EXPECT_FALSE(delay.IsCompleted());
    runtime.RunFrames(2);  // 117 ms
    EXPECT_TRUE(delay.IsCompleted());
    EXPECT_TRUE(continued);
}

TEST(TaskTest, AFailureNobodyWaitsForIsLoggedOnceAndOneSeenIsNot) {
    Engine::Runtime runtime;
    Engine::ScopedLogCapture log;
    (void)Fails();  // forgotten at once, as a fire-and-forget start is
    Task<int> awaited = Twice(Fails());
    Task<int> asked = Fails();
    Task<void> canceled = Cancels();
    runtime.RunFor(0.1);
    EXPECT_THROW((void)awaited.Result(), std::invalid_argument);
    EXPECT_THROW((void)asked.Result(), std::invalid_argument);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Exception),
              std::vector<std::string>{"a task nobody waited for failed: std::invalid_argument: bad input"})
        << "only the forgotten one; a cancelled task is no failure";

    log.Clear();
    (void)Twice(Fails());  // the inner failure is seen by the outer task, which nobody sees
    runtime.RunFor(0.1);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Exception).size(), 1u);
}

}  // namespace
