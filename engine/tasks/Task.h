#pragma once
// Task<T>: the result of asynchronous work, awaitable from coroutines that
// return Task<U> and from routines.
//
//   Engine::Task<int> LoadCount() {
//       co_await Engine::Delay(100);
//       co_return 42;
//   }
//
// A Task coroutine starts at once (eagerly) and runs until its first
// suspension. Continuations (awaiting coroutines, ContinueWith callbacks)
// always run on the main thread, in the routine phase of a frame, whichever
// thread completed the task. A task ends succeeded, faulted (an exception)
// or canceled (TaskCanceledException). Tasks are cheap shared handles; the
// coroutine frame frees itself when it finishes. A task that faults with
// nobody awaiting it, continuing it or asking for its result has its
// failure logged once its last handle has gone.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/tasks/MainThreadDispatcher.h"

namespace Engine {

class TaskCanceledException : public std::runtime_error {
public:
    TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

using TaskValueless = std::monostate;
template <class T>
using TaskStored = std::conditional_t<std::is_void_v<T>, TaskValueless, T>;

// A task that fails with nobody to see it (no awaiting coroutine, no
// continuation, nobody asking for its result or failure) logs its failure
// when its last handle goes, so that no exception vanishes.
void LogUnobservedFailure(const std::exception_ptr& error);

template <class T>
class TaskState {
public:
    TaskState() = default;
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;
    ~TaskState() {
        if (m_status == TaskStatus::Faulted && !m_observed) LogUnobservedFailure(m_error);
    }

    [[nodiscard]] TaskStatus status() const {
        const std::lock_guard lock(m_mutex);
        return m_status;
    }

    // False when the task had already ended.
    bool TrySucceed(TaskStored<T> value) {
        return Finish(TaskStatus::Succeeded, [&] { m_value.emplace(std::move(value)); });
    }
    bool TryFault(std::exception_ptr error) {
        return Finish(TaskStatus::Faulted, [&] { m_error = std::move(error); });
    }
    bool TryCancel() {
        return Finish(TaskStatus::Canceled, [&] { m_error = std::make_exception_ptr(TaskCanceledException()); });
    }

    // Main thread: `continuation` is posted to the main thread when the task
    // ends (at once if it has ended already).
    void AddContinuation(std::function<void()> continuation) {
        std::shared_ptr<DispatchQueue> queue = Runtime::Current().System<MainThreadDispatcher>().queue();
        {
            const std::lock_guard lock(m_mutex);
            m_observed = true;
            if (m_status == TaskStatus::Running) {
                m_continuations.push_back({std::move(queue), std::move(continuation)});
                return;
            }
        }
        queue->Post(std::move(continuation));
    }

    // Succeeded: the value; faulted or canceled: rethrows; running: logic_error.
    TaskStored<T>& Value() {
        const std::lock_guard lock(m_mutex);
        m_observed = true;
        if (m_status == TaskStatus::Succeeded) return *m_value;
        if (m_status == TaskStatus::Running) throw std::logic_error("the task has not completed yet");
        std::rethrow_exception(m_error);
    }

    [[nodiscard]] std::exception_ptr Error() const {
        const std::lock_guard lock(m_mutex);
        m_observed = true;
        return m_error;
    }

private:
    struct Continuation {
        std::shared_ptr<DispatchQueue> queue;
        std::function<void()> run;
    };

    template <class Store>
    bool Finish(TaskStatus status, Store&& store) {
        std::vector<Continuation> continuations;
        {
            const std::lock_guard lock(m_mutex);
            if (m_status != TaskStatus::Running) return false;
            store();
            m_status = status;
            continuations.swap(m_continuations);
        }
        for (auto& c : continuations) c.queue->Post(std::move(c.run));
        return true;
    }

    mutable std::mutex m_mutex;
    TaskStatus m_status = TaskStatus::Running;
    std::optional<TaskStored<T>> m_value;
    std::exception_ptr m_error;
    std::vector<Continuation> m_continuations;
    mutable bool m_observed = false;
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        try {
            throw;
        } catch (const TaskCanceledException&) {
            state->TryCancel();
        } catch (...) {
            state->TryFault(std::current_exception());
        }
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        this->state->TrySucceed(std::forward<U>(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->TrySucceed({}); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;

    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : m_state(std::move(state)) {}

    [[nodiscard]] TaskStatus Status() const { return m_state->status(); }
    [[nodiscard]] bool IsCompleted() const { return Status() != TaskStatus::Running; }
    [[nodiscard]] bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    [[nodiscard]] bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    [[nodiscard]] bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The failure of a faulted or canceled task, else null.
    [[nodiscard]] std::exception_ptr Exception() const { return m_state->Error(); }

    // The value of a succeeded task; rethrows the failure of a faulted or
    // canceled one; std::logic_error while it runs.
    decltype(auto) Result() const {
        if constexpr (std::is_void_v<T>) {
            m_state->Value();
        } else {
            return static_cast<T&>(m_state->Value());
        }
    }

    // Main thread: runs `continuation` on the main thread once the task has
    // ended, with the task itself.
    void ContinueWith(std::function<void(const Task&)> continuation) const {
        m_state->AddContinuation([task = *this, c = std::move(continuation)] { c(task); });
    }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiting) const {
        m_state->AddContinuation([awaiting] { awaiting.resume(); });
    }
    decltype(auto) await_resume() const { return Result(); }

    [[nodiscard]] static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TryFault(std::move(error));
        return Task(std::move(state));
    }

private:
    std::shared_ptr<detail::TaskState<T>> m_state;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() { return Task<void>(state); }

// A one-shot completion that any thread may complete; its task's
// continuations still run on the main thread.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : m_state(std::make_shared<detail::TaskState<T>>()) {}

    [[nodiscard]] Task<T> task() const { return Task<T>(m_state); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        return m_state->TrySucceed(std::move(value));
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return m_state->TrySucceed({});
    }
    bool TrySetException(std::exception_ptr error) { return m_state->TryFault(std::move(error)); }
    bool TrySetCanceled() { return m_state->TryCancel(); }

    // As the Try forms, but completing a task twice is an error.
    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U value) {
        Check(TrySetResult(std::move(value)));
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        Check(TrySetResult());
    }
    void SetException(std::exception_ptr error) { Check(TrySetException(std::move(error))); }
    void SetCanceled() { Check(TrySetCanceled()); }

private:
    static void Check(bool completed) {
        if (!completed) throw std::logic_error("An attempt was made to transition a task to a final state when it had already completed.");
    }

    std::shared_ptr<detail::TaskState<T>> m_state;
};

template <class T>
[[nodiscard]] Task<std::decay_t<T>> FromResult(T&& value) {
    TaskCompletionSource<std::decay_t<T>> source;
    source.SetResult(std::forward<T>(value));
    return source.task();
}

[[nodiscard]] Task<void> CompletedTask();

// Completes after `milliseconds` of real time (virtual in headless runs);
// main thread only.
[[nodiscard]] Task<void> Delay(int milliseconds);

}  // namespace Engine
