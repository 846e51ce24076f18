/*
 * Moves a tween's clock and turns the time passed into start, render, loop and completion steps.
 * Advance and Complete both go through Goto, which renders each loop end it passes and calls
 * Finish after the last.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "engine/core/Log.h"

namespace Engine::detail {

void TweenCore::BindTarget(const Object& target) {
    m_target = &target;
    m_hasTarget = true;
}

int TweenCore::TotalLoops() const {
    if (loops < 0 && !m_nested) return INT_MAX;
    return std::max(loops, 1);
}

double TweenCore::Length() const { return delay + Duration() * std::max(loops, 1); }

void TweenCore::Goto(double time) {
    if (m_state != State::Alive) return;
    // The flag tells a deleted target from a tween that never had one.
    if (m_hasTarget && !m_target) {
        m_state = State::Killed;
        return;
    }
    m_elapsed = time;
    if (time < delay - kTimeTolerance) return;
    if (!m_started) {
        m_started = true;
        OnStart();
        if (!IsAlive()) return;
    }
    const double played = std::max(0.0, time - delay);
    const double loopLength = Duration();
    // Handled apart, since an endless tween would otherwise spin through INT_MAX loops below.
    if (loopLength <= kTimeTolerance) {
        Render(loopLength);
        if (IsAlive()) Finish();
        return;
    }
    // With 0.5 s loops, a jump to 1.2 renders the ends at 0.5 and 1.0, then 0.2 into the third
    // loop.
    while (played >= (m_completedLoops + 1) * loopLength - kTimeTolerance) {
        Render(loopLength);
        if (!IsAlive()) return;
        if (++m_completedLoops >= TotalLoops()) {
            Finish();
            return;
        }
        OnLoopEnd();
        if (!IsAlive()) return;
    }
    Render(played - m_completedLoops * loopLength);
}

void TweenCore::Complete() {
    if (!IsAlive()) return;
    if (TotalLoops() == INT_MAX) loops = m_completedLoops + 1;
    Goto(std::max(m_elapsed, Length()));
}

void TweenCore::Restart() {
    // A killed tween stays dead in later passes.
    if (m_state == State::Completed) m_state = State::Alive;
    m_elapsed = 0.0;
    m_completedLoops = 0;
}

void TweenCore::Finish() {
    // Set first, so a Complete call from the callback returns at once.
    m_state = State::Completed;
    if (!onComplete) return;
    // A copy: the callback may replace the tween's callback while it runs.
    const std::function<void()> callback = onComplete;
    try {
        callback();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

}  // namespace Engine::detail
