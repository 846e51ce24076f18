/*
 * Checks how the profiler divides a frame's time among phases and sums up many frames. The tests
 * burn real time between BeginFrame and EndFrame, inside or outside phase scopes, then read the
 * report. Phase times have only lower bounds, since a busy machine can stretch them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/FrameProfiler.h"

namespace EngineTests {
namespace {

using Engine::FramePhase;
using Engine::FrameProfiler;

// Spins on the steady clock, so it returns no earlier than the given length.
void Busy(std::chrono::microseconds length) {
    const auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
    }
}

double Phase(const FrameProfiler::Report& report, FramePhase phase) {
    return report.phaseMeanMs[static_cast<std::size_t>(phase)];
}

TEST(FrameProfilerTest, NestedPhasesAreChargedOnceAndAddUpToTheFrame) {
    FrameProfiler profiler;
    profiler.Start(4);
    profiler.BeginFrame();
    {
        const FrameProfiler::PhaseScope draw(profiler, FramePhase::DrawPreparation);
        Busy(std::chrono::milliseconds(2));
        {
            // While this scope lives, time counts for Interface and not for the enclosing
            // DrawPreparation.
            const FrameProfiler::PhaseScope ui(profiler, FramePhase::Interface);
            Busy(std::chrono::milliseconds(3));
        }
    }
    Busy(std::chrono::milliseconds(1));
    profiler.EndFrame();

    const FrameProfiler::Report report = profiler.report();
    // With a single frame the means are that frame's own times.
    ASSERT_EQ(report.frames, 1u);
    EXPECT_GE(Phase(report, FramePhase::Interface), 3.0);
    EXPECT_GE(Phase(report, FramePhase::DrawPreparation), 2.0);
    EXPECT_GE(Phase(report, FramePhase::Components), 1.0) << "time outside any scope";
    // Were the nested time charged to both phases, the sum would exceed the
    // frame.
    double sum = 0.0;
    for (const double phase : report.phaseMeanMs) sum += phase;
    EXPECT_NEAR(sum, report.meanMs, 1e-3);
}

TEST(FrameProfilerTest, RecordsOnlyAfterStartAndTakesTheNearestRankPercentile) {
    FrameProfiler profiler;
    // Frames that run before Start must leave no record.
    profiler.BeginFrame();
    profiler.EndFrame();
    EXPECT_EQ(profiler.report().frames, 0u);

    profiler.Start(100);
    for (int i = 0; i < 100; ++i) {
        profiler.BeginFrame();
        if (i == 42) Busy(std::chrono::milliseconds(20));
        profiler.EndFrame();
    }
    const FrameProfiler::Report report = profiler.report();
    EXPECT_EQ(report.frames, 100u);
    // One slow frame in a hundred is the 100th percentile, not the 99th.
    EXPECT_LT(report.p99Ms, 20.0);
    // The slow frame alone adds 20 ms / 100 = 0.2 ms to the mean.
    EXPECT_GE(report.meanMs, 0.2);
}

}  // namespace
}  // namespace EngineTests
