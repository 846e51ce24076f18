#pragma once
// AwaitedOutcome: an asynchronous outcome the simulation waits for (work on
// another thread, an answer from outside the game), seen by the simulation
// only through the frame seam, so that a replay sees it at the same ask of
// the same frame as the recorded run did, however fast the real work is
// this time.
//
//   const Engine::AwaitedOutcome started(kAnalyticsStarted, AnalyticsModule::Initialize());
//   co_await started;   // in a routine: asked once per frame until granted
//
// Live, an ask is granted once the task has completed (however it ended),
// and the seam records the grant with the refusals of that frame before it.
// In playback the task is ignored: the asks of the recorded frame are
// refused as often as they were, then granted. Ids are the caller's: one id
// per place that waits. Main thread; a runtime must exist.

#include <cstdint>
#include <functional>

#include "engine/tasks/Task.h"

namespace Engine {

class AwaitedOutcome {
public:
    // The task's result stays with the task: the outcome only says when.
    template <class T>
    AwaitedOutcome(std::uint8_t id, Task<T> task)
        : m_id(id), m_taskCompleted([task = std::move(task)] { return task.IsCompleted(); }) {}

    // Whether the outcome has reached the simulation; once true, stays true.
    [[nodiscard]] bool IsCompleted();
    void Result() const {}

private:
    std::uint8_t m_id;
    std::function<bool()> m_taskCompleted;
    bool m_granted = false;
    std::int64_t m_askedFrame = -1;
    std::int64_t m_refusals = 0;
};

}  // namespace Engine
