/*
 * Runs a table of timings through the function that decides when the next frame is due, showing
 * when the cadence holds and when it starts afresh.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/Clock.h"

namespace {

using Engine::Clock;
using namespace std::chrono_literals;

TEST(FramePacing, FramesKeepTheirCadenceAndStartAfreshAfterAStall) {
    const Clock::SteadyClock::time_point zero{};
    const Clock::SteadyClock::duration frame = 16ms;
    struct Case {
        const char* what;
        std::optional<Clock::SteadyClock::time_point> previous;
        Clock::SteadyClock::duration frameStart;
        Clock::SteadyClock::duration now;
        Clock::SteadyClock::duration expected;
    };
    // With 16 ms frames and a previous mark at 100 ms, the next is due at 116. At 132 the frame is
    // exactly 16 ms behind and keeps 116; at 140 it is 24 behind, so the deadline becomes 110 + 16
    // = 126.
    const Case cases[] = {
        {"the first frame waits a frame from its start", std::nullopt, 100ms, 105ms, 116ms},
        {"a quick frame waits for its place", zero + 100ms, 100ms, 105ms, 116ms},
        {"a frame that started late keeps the cadence", zero + 100ms, 103ms, 110ms, 116ms},
        {"a long frame is made up by the next", zero + 100ms, 100ms, 120ms, 116ms},
        {"a frame behind still keeps the cadence", zero + 100ms, 110ms, 132ms, 116ms},
        {"more than a frame behind starts afresh from the frame's start", zero + 100ms, 110ms, 140ms, 126ms},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clock::NextFrameDeadline(c.previous, zero + c.frameStart, zero + c.now, frame), zero + c.expected)
            << c.what;
    }
}

}  // namespace
