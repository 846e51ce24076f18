#pragma once
// RoutineScheduler: runs the routines and the named delayed calls of every
// component, in the routine phase of each frame (after Update). A runtime
// system; reach it through the free functions of Routine.h and
// DelayedCalls.h.
//
// Routines and delayed calls may start, stop and cancel others from inside a
// routine step; new work is first considered in the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routines/Routine.h"

namespace Engine {

class RoutineScheduler final : public IRuntimeSystem {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler() override;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] size_t routineCount() const { return m_routines.size(); }

    // Calls `call` after `delay` seconds of game time, then every
    // `repeatRate` seconds when that is positive.
    void Invoke(Component& owner, std::string name, float delay, std::function<void()> call, float repeatRate = 0.0f);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelInvoke(const Component& owner);
    [[nodiscard]] bool IsInvoking(const Component& owner, std::string_view name) const;

    // For a routine that awaits a nested routine.
    void StartNested(Routine::Handle child, Routine::Handle parent);

    void OnAfterUpdate() override;

private:
    struct Entry {
        std::uint64_t id;
        WeakRef<Component> owner;
        unsigned epoch;
        Routine::Handle handle;
        std::int64_t suspendedFrame;
        bool stopped = false;
    };
    struct DelayedCall {
        WeakRef<Component> owner;
        unsigned epoch;
        std::string name;
        double due;
        float repeatRate;
        std::function<void()> call;
        bool cancelled = false;
    };

    [[nodiscard]] static bool OwnerGone(const WeakRef<Component>& owner, unsigned epoch);
    [[nodiscard]] bool Due(const Entry& entry) const;
    // Runs the routine until it suspends again; false when it has finished.
    bool Step(Entry& entry);
    void RunRoutines();
    void RunDelayedCalls();

    std::vector<std::unique_ptr<Entry>> m_routines;  // stable addresses: steps start routines
    std::vector<DelayedCall> m_calls;
    std::uint64_t m_nextId = 1;
};

}  // namespace Engine
