#pragma once
// FrameProfiler: where the frames' work goes, measured with the steady clock.
//
// Off until Start: then every frame's work (from the start of the frame to
// the end of its deferred destruction, without the real-time loop's sleep)
// is recorded, split into phases. Work outside any phase scope counts as
// Components. A PhaseScope charges the time from its start to its end to its
// phase; scopes nest, and a nested scope's time belongs to the inner phase
// only, so the phases add up to the frame. Scopes cost one flag test while
// the profiler is off.
//
// Owned by the runtime (Runtime::profiler()). Main thread only.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class FramePhase : std::uint8_t {
    Physics = 0,
    FixedStepComponents = 1,
    Components = 2,
    Interface = 3,
    DrawPreparation = 4,
    Backend = 5,
    // The frame seam's observer: a recorder writing the frame, a replay
    // checking it.
    Recording = 6,
};
inline constexpr std::size_t kFramePhaseCount = 7;

// Snake-case names for reports ("fixed_step_components").
[[nodiscard]] std::string_view FramePhaseName(FramePhase phase);

class FrameProfiler {
public:
    struct Report {
        std::size_t frames = 0;
        double meanMs = 0.0;
        // The 99th percentile of the frames' work (nearest rank).
        double p99Ms = 0.0;
        // Mean per frame.
        std::array<double, kFramePhaseCount> phaseMeanMs{};
    };

    // Starts recording (again, from nothing); `expectedFrames` reserves room
    // so that recording itself does not allocate per frame.
    void Start(std::size_t expectedFrames);
    [[nodiscard]] bool recording() const { return m_recording; }
    [[nodiscard]] Report report() const;

    // Frame loop entry points (Runtime).
    void BeginFrame();
    void EndFrame();

    class PhaseScope {
    public:
        PhaseScope(FrameProfiler& profiler, FramePhase phase);
        ~PhaseScope();
        PhaseScope(const PhaseScope&) = delete;
        PhaseScope& operator=(const PhaseScope&) = delete;

    private:
        FrameProfiler* m_profiler;  // nullptr while the profiler is off
        FramePhase m_outer = FramePhase::Components;
    };

private:
    using SteadyClock = std::chrono::steady_clock;

    // Charges the time since the last switch to the current phase and
    // makes `next` current.
    void SwitchTo(FramePhase next);

    bool m_recording = false;
    bool m_inFrame = false;
    FramePhase m_current = FramePhase::Components;
    SteadyClock::time_point m_frameStart;
    SteadyClock::time_point m_mark;
    std::array<SteadyClock::duration, kFramePhaseCount> m_phaseTotals{};
    std::vector<float> m_frameMs;
};

}  // namespace Engine
