#pragma once
// MainThreadDispatcher: work handed to the main thread from anywhere.
//
// Post may be called from any thread; posted work runs in the routine phase
// of the frame (after Update), in posting order, including work that the
// drained work posts in turn. Delay timers are checked in the same phase
// against the clock's real time (virtual in headless runs).

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

// The queue outlives the dispatcher while work completing on other threads
// still refers to it; work posted after the runtime is gone never runs.
class DispatchQueue {
public:
    void Post(std::function<void()> work);
    // Runs until the queue is empty; returns the number of items run.
    size_t Drain();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_items;
};

class MainThreadDispatcher final : public IRuntimeSystem {
public:
    MainThreadDispatcher() : m_queue(std::make_shared<DispatchQueue>()) {}

    void Post(std::function<void()> work) { m_queue->Post(std::move(work)); }
    [[nodiscard]] const std::shared_ptr<DispatchQueue>& queue() const { return m_queue; }

    // Main thread only: `onDue` runs once real time reaches `realTime`.
    void AddTimer(double realTime, std::function<void()> onDue);

    void OnAfterUpdate() override;

private:
    struct Timer {
        double due;
        std::function<void()> onDue;
    };

    std::shared_ptr<DispatchQueue> m_queue;
    std::vector<Timer> m_timers;
};

}  // namespace Engine
