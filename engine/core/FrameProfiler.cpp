#include "engine/core/FrameProfiler.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {
namespace {

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

std::string_view FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Physics: return "physics";
        case FramePhase::FixedStepComponents: return "fixed_step_components";
        case FramePhase::Components: return "components";
        case FramePhase::Interface: return "interface";
        case FramePhase::DrawPreparation: return "draw_preparation";
        case FramePhase::Backend: return "backend";
        case FramePhase::Recording: return "recording";
    }
    return "unknown";
}

void FrameProfiler::Start(std::size_t expectedFrames) {
    m_recording = true;
    // Drops a frame that is already open: its EndFrame adds no entry and its open scopes charge
    // nothing when they close.
    m_inFrame = false;
    m_phaseTotals.fill({});
    m_frameMs.clear();
    m_frameMs.reserve(expectedFrames);
}

void FrameProfiler::BeginFrame() {
    if (!m_recording) return;
    m_inFrame = true;
    m_current = FramePhase::Components;
    m_frameStart = SteadyClock::now();
    m_mark = m_frameStart;
}

void FrameProfiler::EndFrame() {
    // A frame that began before Start is not counted.
    if (!m_inFrame) return;
    // Charges the tail of the frame and leaves m_mark at its end, so the frame's length and the
    // phase totals share one last timestamp.
    SwitchTo(FramePhase::Components);
    m_frameMs.push_back(static_cast<float>(Milliseconds(m_mark - m_frameStart)));
    m_inFrame = false;
}

void FrameProfiler::SwitchTo(FramePhase next) {
    const auto now = SteadyClock::now();
    m_phaseTotals[static_cast<std::size_t>(m_current)] += now - m_mark;
    m_mark = now;
    m_current = next;
}

FrameProfiler::Report FrameProfiler::report() const {
    Report result;
    result.frames = m_frameMs.size();
    if (m_frameMs.empty()) return result;
    const auto frames = static_cast<double>(m_frameMs.size());
    result.meanMs = std::accumulate(m_frameMs.begin(), m_frameMs.end(), 0.0) / frames;
    std::vector<float> sorted = m_frameMs;
    // Nearest rank, made zero-based: 150 frames give ceil(148.5) - 1 = 148, and one frame gives 0.
    // The early return for no frames keeps this from wrapping below zero.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * frames)) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank), sorted.end());
    result.p99Ms = sorted[rank];
    for (std::size_t i = 0; i < kFramePhaseCount; ++i) result.phaseMeanMs[i] = Milliseconds(m_phaseTotals[i]) / frames;
    return result;
}

// A scope opened outside a frame keeps a null pointer, so it stays inert even if a frame begins
// before it closes.
FrameProfiler::PhaseScope::PhaseScope(FrameProfiler& profiler, FramePhase phase)
    : m_profiler(profiler.m_inFrame ? &profiler : nullptr) {
    if (m_profiler == nullptr) return;
    m_outer = m_profiler->m_current;
    m_profiler->SwitchTo(phase);
}

FrameProfiler::PhaseScope::~PhaseScope() {
    if (m_profiler != nullptr && m_profiler->m_inFrame) m_profiler->SwitchTo(m_outer);
}

}  // namespace Engine
