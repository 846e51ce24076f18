#pragma once
// Routine: a delayed routine written as a C++20 coroutine and owned by a
// component.
//
//   Engine::Routine Spawner::SpawnBurst() {
//       for (int i = 0; i < count; ++i) {
//           SpawnEnemy();
//           co_await Engine::WaitForSeconds(delay);
//       }
//   }
//   ...
//   Engine::StartRoutine(*this, SpawnBurst());
//
// A started routine runs at once up to its first co_await, then resumes in
// the routine phase of the frame (after Update), never in the frame it
// suspended in. It stops for good when its owner is disabled, deactivated or
// destroyed, or when stopped by hand; its frame is then destroyed without
// resuming, so code after a co_await may rely on the owner being alive and
// enabled. A routine that throws is logged and stops.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class Component;

// Game time: follows the time scale, so time scale 0 holds the routine.
struct WaitForSeconds {
    float seconds;
};
// Unscaled real time: goes on while the game is paused by the time scale.
struct WaitForSecondsRealtime {
    float seconds;
};
// The next frame's routine phase.
struct NextFrame {};
// Checked once per frame in the routine phase.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

namespace detail {

struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Predicate } kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> predicate;
};

struct RoutinePromise;

}  // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed without running.
    ~Routine();

    // Gives the coroutine frame to its new owner (the scheduler).
    [[nodiscard]] Handle Release() {
        Handle h = m_handle;
        m_handle = nullptr;
        return h;
    }

    // co_await of a nested routine: it starts at once with the same owner
    // and the outer routine waits for it to finish.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };

private:
    Handle m_handle;
};

namespace detail {

struct RoutinePromise {
    RoutineWait wait;
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        *finished = true;
        return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }

    struct WaitAwaiter {
        RoutinePromise& promise;
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) { promise.wait = std::move(wait); }
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(WaitWhile w);
    Routine::NestedAwaiter await_transform(Routine&& nested) { return {nested.Release()}; }

    // Anything else awaitable from a routine (tasks): polled once per frame
    // until ready. The awaitable must offer IsCompleted() and an awaiter.
    template <class Awaitable>
        requires requires(Awaitable& a) { a.IsCompleted(); }
    auto await_transform(Awaitable&& awaitable);
};

}  // namespace detail

struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Starts `routine` owned by `owner` on the current runtime's scheduler. An
// owner that is not active and enabled cannot run routines: a warning is
// logged and the returned handle is invalid.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component& owner);
[[nodiscard]] bool IsRunning(RoutineHandle handle);

template <class Awaitable>
    requires requires(Awaitable& a) { a.IsCompleted(); }
auto detail::RoutinePromise::await_transform(Awaitable&& awaitable) {
    // The awaited object lives in the coroutine frame (a named variable or a
    // temporary of the co_await expression) until the routine resumes.
    using Target = std::remove_reference_t<Awaitable>;
    struct PolledAwaiter {
        RoutinePromise& promise;
        Target* awaited;
        bool await_ready() const { return awaited->IsCompleted(); }
        void await_suspend(std::coroutine_handle<>) {
            promise.wait = RoutineWait{RoutineWait::Kind::Predicate, 0.0, [a = awaited] { return a->IsCompleted(); }};
        }
        decltype(auto) await_resume() { return awaited->Result(); }
    };
    return PolledAwaiter{*this, &awaitable};
}

}  // namespace Engine
