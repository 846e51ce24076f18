/*
 * Advances several time lines once per frame in BeginFrame, then lets fixed steps catch up with
 * game time in steps of their own. The loop calls BeginFixedStep and EndFixedStep in pairs while
 * FixedStepDue holds. WaitForTargetFrameRate paces real frames from the start time that BeginFrame
 * stored.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <thread>

namespace Engine {

Clock::Clock(Mode mode, double frameStep)
    : m_mode(mode), m_frameStep(frameStep), m_start(SteadyClock::now()), m_lastFrame(m_start) {}

float Clock::deltaTime() const { return static_cast<float>(m_inFixedStep ? m_fixedDeltaTime : m_delta); }

float Clock::time() const { return static_cast<float>(m_inFixedStep ? m_fixedTime : m_time); }

// A virtual clock returns the same value throughout a frame; a real one moves between two calls.
double Clock::realtimeSinceStartup() const {
    if (m_mode == Mode::Virtual) return m_virtualRealTime;
    return std::chrono::duration<double>(SteadyClock::now() - m_start).count();
}

void Clock::BeginFrame() {
    if (m_mode == Mode::Virtual) {
        m_unscaledDelta = m_frameStep;
        m_virtualRealTime += m_frameStep;
    } else {
        const auto now = SteadyClock::now();
        m_unscaledDelta = std::chrono::duration<double>(now - m_lastFrame).count();
        // The first frame has no length: start-up is not game time.
        if (m_frameCount == 0) m_unscaledDelta = 0.0;
        m_lastFrame = now;
    }
    // The cap comes before the time scale, so at scale 2 a stalled frame can still add 2/3 s of
    // game time. Virtual real time was advanced above by the full step, uncapped.
    m_unscaledDelta = std::min<double>(m_unscaledDelta, kMaximumDeltaTime);
    m_delta = gameTimeHeld() ? 0.0 : m_unscaledDelta * m_timeScale;
    m_unscaledTime += m_unscaledDelta;
    m_time += m_delta;
    ++m_frameCount;
}

// The tolerance absorbs rounding in the accumulated sums, so a step due exactly now is not put off
// a frame. A fixed step of 0 or less is never due, which keeps a loop on this from running
// forever.
bool Clock::FixedStepDue() const { return m_fixedDeltaTime > 0.0f && m_fixedTime + m_fixedDeltaTime <= m_time + 1e-9; }

void Clock::BeginFixedStep() {
    m_fixedTime += m_fixedDeltaTime;
    m_inFixedStep = true;
}

void Clock::EndFixedStep() { m_inFixedStep = false; }

}  // namespace Engine

namespace Engine {

Clock::SteadyClock::time_point Clock::NextFrameDeadline(std::optional<SteadyClock::time_point> previous,
                                                       SteadyClock::time_point frameStart, SteadyClock::time_point now,
                                                       SteadyClock::duration frameLength) {
    // With 10 ms frames and a previous deadline at 100, a frame ending at 115 gets 110, already
    // past, so there is no sleep; one ending at 121 starts a new cadence.
    if (!previous || now > *previous + 2 * frameLength) return frameStart + frameLength;
    return *previous + frameLength;
}

void Clock::WaitForTargetFrameRate() {
    if (m_mode != Mode::Real || m_targetFrameRate <= 0) {
        // Forgetting the deadline makes a rate that is set again later start from its own frame.
        m_frameDeadline.reset();
        return;
    }
    const auto frameLength = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / m_targetFrameRate));
    m_frameDeadline = NextFrameDeadline(m_frameDeadline, m_lastFrame, SteadyClock::now(), frameLength);
    std::this_thread::sleep_until(*m_frameDeadline);
}

}  // namespace Engine
