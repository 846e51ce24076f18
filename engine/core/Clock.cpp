#include "engine/core/Clock.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace Engine {

Clock::Clock(Mode mode, double frameStep) : m_mode(mode), m_frameStep(frameStep) {}

float Clock::deltaTime() const { return static_cast<float>(m_inFixedStep ? m_fixedDeltaTime : m_delta); }

float Clock::time() const { return static_cast<float>(m_inFixedStep ? m_fixedTime : m_time); }

double Clock::NextFrameLength() {
    if (m_mode == Mode::Virtual) return m_frameStep;
    const auto now = SteadyClock::now();
    const auto previous = std::exchange(m_lastFrame, now);
    if (!previous) return 0.0;
    // Whole nanoseconds, so that a recorded length reads back as the same double.
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - *previous).count()) / 1e9;
}

void Clock::BeginFrame(double seconds) {
    m_realTime += seconds;
    m_unscaledDelta = std::min<double>(seconds, kMaximumDeltaTime);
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
        m_frameDeadline.reset();
        return;
    }
    const auto frameLength = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / m_targetFrameRate));
    const auto now = SteadyClock::now();
    m_frameDeadline = NextFrameDeadline(m_frameDeadline, m_lastFrame.value_or(now), now, frameLength);
    std::this_thread::sleep_until(*m_frameDeadline);
}

}  // namespace Engine
