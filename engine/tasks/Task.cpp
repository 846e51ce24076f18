/*
 * Makes void tasks by completing a TaskCompletionSource, either at once or from a dispatcher
 * timer.
 */
#include "engine/tasks/Task.h"

namespace Engine {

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
