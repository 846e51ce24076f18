#pragma once
// TweenManager: the runtime system that advances every running tween once a
// frame, after LateUpdate, by the frame's game time (scaled) or, for tweens
// set to unscaled time, by its unscaled time. Reach it through the
// functions of Tweens.h.
//
// Tweens started during this step (from a callback) first move in the next
// frame; tweens killed during it stop at once. Tweens are dropped when they
// end or the runtime goes away; their callbacks do not run then. A tween
// whose setter throws is logged and killed.

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

namespace detail {
class TweenCore;
}

class TweenManager final : public IRuntimeSystem {
public:
    TweenManager();
    ~TweenManager() override;

    // Runs `tween` from this frame on.
    void Add(std::shared_ptr<detail::TweenCore> tween);

    // Where new cores live (detail/CoreAllocator.h): memory of ended tweens
    // is kept for the next ones.
    [[nodiscard]] const std::shared_ptr<std::pmr::memory_resource>& coreMemory() const { return m_coreMemory; }

    // Kills the tweens tied to `target` (see Tween::SetTarget), completing
    // them first when `complete` is set; tweens inside a sequence are the
    // sequence's to end. Returns how many were killed.
    int KillTweensOf(const Object& target, bool complete = false);
    int KillAll(bool complete = false);

    // Active tweens and sequences that run on their own (not nested).
    [[nodiscard]] size_t activeCount() const;

    void OnAfterLateUpdate() override;

private:
    template <class Match>
    int KillMatching(Match&& match, bool complete);

    std::shared_ptr<std::pmr::memory_resource> m_coreMemory;
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
};

}  // namespace Engine
