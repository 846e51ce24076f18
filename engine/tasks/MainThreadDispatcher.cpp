/*
 * Carries work from any thread to the main thread. Post appends under a mutex; OnAfterUpdate fires
 * the due timers and then drains the queue, so work that a timer posts still runs in the same
 * frame.
 */
#include "engine/tasks/MainThreadDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace Engine {

void DispatchQueue::Post(std::function<void()> work) {
    const std::lock_guard lock(m_mutex);
    m_items.push_back(std::move(work));
}

size_t DispatchQueue::Drain() {
    size_t ran = 0;
    for (;;) {
        // The batch is swapped out and run unlocked, so an item may call Post without deadlocking;
        // the next pass picks up what it posted.
        std::vector<std::function<void()>> items;
        {
            const std::lock_guard lock(m_mutex);
            items.swap(m_items);
        }
        if (items.empty()) return ran;
        for (auto& work : items) {
            try {
                work();
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
        ran += items.size();
    }
}

void MainThreadDispatcher::AddTimer(double realTime, std::function<void()> onDue) {
    m_timers.push_back({realTime, std::move(onDue)});
}

void MainThreadDispatcher::OnAfterUpdate() {
    const double now = Time::realtimeSinceStartup();
    // Due timers leave m_timers before any runs, because onDue may call AddTimer and invalidate
    // the iterators. They fire in the order added, not by due time.
    std::vector<Timer> due;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& timer : due) timer.onDue();
    m_queue->Drain();
}

}  // namespace Engine
