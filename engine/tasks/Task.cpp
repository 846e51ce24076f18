#include "engine/tasks/Task.h"

#include "engine/core/Log.h"

namespace Engine {

void detail::LogUnobservedFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        Log::Write(LogLevel::Exception, "a task nobody waited for failed: " + DescribeException(failure));
    } catch (...) {
        Log::Write(LogLevel::Exception, "a task nobody waited for failed with an unknown exception");
    }
}

Task<void> CompletedTask() {
    TaskCompletionSource<void> source;
    source.SetResult();
    return source.task();
}

Task<void> Delay(int milliseconds) {
    TaskCompletionSource<void> source;
    const double due = Time::realtimeSinceStartup() + (milliseconds > 0 ? milliseconds / 1000.0 : 0.0);
    // The captured copy of source shares the task's state and keeps it alive until the timer
    // fires.
    Runtime::Current().System<MainThreadDispatcher>().AddTimer(due, [source]() mutable { source.TrySetResult(); });
    return source.task();
}

}  // namespace Engine
