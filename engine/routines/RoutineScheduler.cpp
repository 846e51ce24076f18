/*
 * Keeps coroutine routines and timed callbacks in two lists and advances both in OnAfterUpdate. A
 * routine takes its first step inside Start or StartNested; after that, Due polls the wait stored
 * in its promise. Work is tied to its owner and an activation epoch, and is dropped once OwnerGone
 * reports a mismatch. Stopping and cancelling only set a flag, since the target may be running at
 * that moment; the sweep that ends each pass removes the entries and frees the coroutine frames.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/routines/DelayedCalls.h"

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this check a self-assignment would destroy its own frame. The source is nulled below
    // so that its destructor can't destroy the frame a second time.
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void Routine::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    Runtime::Current().System<RoutineScheduler>().StartNested(child, parent);
}

namespace detail {

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    // The deadline is fixed when the co_await is evaluated: 0.5 s awaited at 10.0 gives 10.5, so
    // with frames at 10.4 and 10.6 the routine goes on at 10.6.
    return {*this, {RoutineWait::Kind::GameTime, Time::clock().time() + static_cast<double>(w.seconds), nullptr}};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitForSecondsRealtime w) {
    return {*this, {RoutineWait::Kind::RealTime, Time::clock().realtimeSinceStartup() + w.seconds, nullptr}};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) { return {*this, {}}; }

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    return {*this, {RoutineWait::Kind::Predicate, 0.0, std::move(w.predicate)}};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitWhile w) {
    return {*this, {RoutineWait::Kind::Predicate, 0.0, [p = std::move(w.predicate)] { return !p(); }}};
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (const auto& entry : m_routines) entry->handle.destroy();
}

bool RoutineScheduler::OwnerGone(const WeakRef<Component>& owner, unsigned epoch) {
    const Component* c = owner.get();
    // The epoch catches an owner that is active now but whose epoch has moved on since the work
    // was started.
    return c == nullptr || c->activationEpoch() != epoch || !c->isActiveAndEnabled();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!owner.isActiveAndEnabled()) {
        Log::Warning("A routine can't be started on '" + owner.name() + "': the component is not active and enabled", &owner);
        // The parameter still owns the coroutine here, so returning frees its frame.
        return {};
    }
    m_routines.push_back(std::make_unique<Entry>(Entry{m_nextId++, owner, owner.activationEpoch(), routine.Release(), 0}));
    Entry& entry = *m_routines.back();
    const RoutineHandle handle{entry.id};
    // The step may start other routines and grow m_routines; entry stays valid because the vector
    // holds pointers. A routine that finishes at once is only marked, and a sweep frees it.
    if (!Step(entry)) entry.stopped = true;
    return handle;
}

void RoutineScheduler::StartNested(Routine::Handle child, Routine::Handle parent) {
    const auto parentEntry = std::find_if(m_routines.begin(), m_routines.end(),
                                          [&](const auto& e) { return e->handle == parent; });
    if (parentEntry == m_routines.end()) {
        child.destroy();
        return;
    }
    const std::shared_ptr<bool> finished = child.promise().finished;
    // Replaces the parent's previous wait, which could already be due and would wake it too early.
    // The shared flag stays readable after the child's frame is destroyed.
    parent.promise().wait = {detail::RoutineWait::Kind::Predicate, 0.0, [finished] { return *finished; }};
    // The entry is built before push_back can move the storage, so parentEntry is valid here but
    // not afterwards. The child sits behind its parent: if its flag turns true during the walk of
    // frame 10, the parent was already checked and goes on in frame 11.
    m_routines.push_back(std::make_unique<Entry>(Entry{m_nextId++, (*parentEntry)->owner, (*parentEntry)->epoch, child, 0}));
    Entry& entry = *m_routines.back();
    if (!Step(entry)) entry.stopped = true;
}

bool RoutineScheduler::Step(Entry& entry) {
    entry.handle.resume();
    entry.suspendedFrame = Time::frameCount();
    // Asking this needs a promise that suspends at its end, keeping the frame alive. After false
    // the caller must set stopped, because resuming a finished coroutine is undefined.
    if (!entry.handle.done()) return true;
    if (const std::exception_ptr failure = entry.handle.promise().failure) {
        Log::Exception(failure, entry.owner.get());
    }
    return false;
}

bool RoutineScheduler::Due(const Entry& entry) const {
    // Allows one step per frame: a routine suspended in frame 10 isn't asked again before frame
    // 11, even if its deadline has passed.
    if (Time::frameCount() <= entry.suspendedFrame) return false;
    const detail::RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case detail::RoutineWait::Kind::NextFrame: return true;
        case detail::RoutineWait::Kind::GameTime: return Time::clock().time() >= wait.until;
        case detail::RoutineWait::Kind::RealTime: return Time::clock().realtimeSinceStartup() >= wait.until;
        case detail::RoutineWait::Kind::Predicate: return !wait.predicate || wait.predicate();
    }
    return true;
}

void RoutineScheduler::RunRoutines() {
    // Entries added during the walk have already had their first step, so they are left for the
    // next pass.
    const size_t count = m_routines.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_routines[i];
        if (entry.stopped) continue;
        if (OwnerGone(entry.owner, entry.epoch)) {
            entry.stopped = true;
            continue;
        }
        if (Due(entry) && !Step(entry)) entry.stopped = true;
    }
    // Frames are destroyed after the walk, when none of its steps is still running. The predicate
    // is applied once per element, so each frame is destroyed once.
    std::erase_if(m_routines, [](const std::unique_ptr<Entry>& e) {
        if (!e->stopped) return false;
        e->handle.destroy();
        return true;
    });
}

// A routine may stop itself: it runs on to its next suspension and is then swept. Ids aren't
// reused, so the handle of a swept routine matches nothing.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (const auto& entry : m_routines) {
        if (entry->id == handle.id) entry->stopped = true;
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (const auto& entry : m_routines) {
        if (entry->owner.get() == &owner) entry->stopped = true;
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_routines.begin(), m_routines.end(), [&](const auto& e) {
        return e->id == handle.id && !e->stopped && !OwnerGone(e->owner, e->epoch);
    });
}

void RoutineScheduler::Invoke(Component& owner, std::string name, float delay, std::function<void()> call, float repeatRate) {
    m_calls.push_back({owner, owner.activationEpoch(), std::move(name), Time::clock().time() + static_cast<double>(delay),
                       repeatRate, std::move(call)});
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& call : m_calls) {
        if (call.owner.get() == &owner && call.name == name) call.cancelled = true;
    }
}

void RoutineScheduler::CancelInvoke(const Component& owner) {
    for (auto& call : m_calls) {
        if (call.owner.get() == &owner) call.cancelled = true;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner.get() == &owner && c.name == name && !OwnerGone(c.owner, c.epoch);
    });
}

void RoutineScheduler::RunDelayedCalls() {
    const double now = Time::clock().time();
    // Index walk over the calls present at the start: a call may schedule
    // more (they wait for the next frame) and push_back may move the vector.
    const size_t count = m_calls.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_calls[i].cancelled) continue;
        if (OwnerGone(m_calls[i].owner, m_calls[i].epoch)) {
            m_calls[i].cancelled = true;
            continue;
        }
        if (now < m_calls[i].due) continue;
        if (m_calls[i].repeatRate > 0.0f) {
            // Counts on from the due time, not from now, so lateness doesn't add up: due 2.0 at
            // rate 0.5, run at 2.3, gives 2.5. After a long frame it runs once per frame until
            // caught up.
            m_calls[i].due += m_calls[i].repeatRate;
        } else {
            m_calls[i].cancelled = true;
        }
        // The entry's state is settled before the call, so a CancelInvoke made inside it holds.
        // The function is copied because the call may grow m_calls and move the stored one.
        const std::function<void()> call = m_calls[i].call;
        Component& owner = *m_calls[i].owner.get();
        Lifecycle::Guarded(owner, call);
    }
    std::erase_if(m_calls, [](const DelayedCall& c) { return c.cancelled; });
}

void RoutineScheduler::OnAfterUpdate() {
    // Routines go first, so a delayed call they add is counted by the second walk and, if due,
    // runs in this same frame.
    RunRoutines();
    RunDelayedCalls();
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return Runtime::Current().System<RoutineScheduler>().Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle handle) { Runtime::Current().System<RoutineScheduler>().Stop(handle); }

void StopAllRoutines(Component& owner) { Runtime::Current().System<RoutineScheduler>().StopAll(owner); }

bool IsRunning(RoutineHandle handle) { return Runtime::Current().System<RoutineScheduler>().IsRunning(handle); }

void Invoke(Component& owner, std::string name, float delay, std::function<void()> call) {
    Runtime::Current().System<RoutineScheduler>().Invoke(owner, std::move(name), delay, std::move(call));
}

void InvokeRepeating(Component& owner, std::string name, float delay, float repeatRate, std::function<void()> call) {
    Runtime::Current().System<RoutineScheduler>().Invoke(owner, std::move(name), delay, std::move(call), repeatRate);
}

void CancelInvoke(const Component& owner, std::string_view name) {
    Runtime::Current().System<RoutineScheduler>().CancelInvoke(owner, name);
}

void CancelInvoke(const Component& owner) { Runtime::Current().System<RoutineScheduler>().CancelInvoke(owner); }

bool IsInvoking(const Component& owner, std::string_view name) {
    return Runtime::Current().System<RoutineScheduler>().IsInvoking(owner, name);
}

}  // namespace Engine
