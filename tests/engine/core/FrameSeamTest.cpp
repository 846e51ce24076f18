#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

using Engine::FrameSeam;
using Engine::SeamEvent;
using Engine::SeamEventKind;
using Engine::SeamFrame;

// A channel that reports what it is given and logs what it applies, with
// the log of every channel in one list.
class LogChannel final : public Engine::ISeamChannel {
public:
    LogChannel(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void Collect(std::vector<SeamEvent>& events) override {
        m_log.push_back(m_name + " collects");
        events.insert(events.end(), pending.begin(), pending.end());
        pending.clear();
    }
    void Apply(const SeamEvent& event) override { m_log.push_back(m_name + " applies " + std::to_string(event.number)); }

    std::vector<SeamEvent> pending;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class FrameLog final : public Engine::ISeamObserver {
public:
    void OnFrameEnd(const SeamFrame& frame) override { frames.push_back(frame); }
    std::vector<SeamFrame> frames;
};

class Feed final : public Engine::ISeamFeed {
public:
    explicit Feed(std::vector<SeamFrame> frames) : m_frames(frames.begin(), frames.end()) {}
    [[nodiscard]] bool finished() const override { return m_frames.empty(); }
    void Next(SeamFrame& frame) override {
        frame = m_frames.front();
        m_frames.pop_front();
    }

private:
    std::deque<SeamFrame> m_frames;
};

SeamEvent Key(std::int64_t number) { return {SeamEventKind::Key, 0, number}; }
SeamEvent Turn(std::int64_t number) { return {SeamEventKind::DeviceTurn, 0, number}; }

TEST(FrameSeamTest, LiveChannelsCollectAndApplyInTurnAndTheObserverSeesTheWholeFrame) {
    Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Virtual, 0.25, 1}};
    std::vector<std::string> log;
    LogChannel keys("keys", log), device("device", log);
    FrameSeam& seam = runtime.seam();
    seam.AddChannel(keys, {SeamEventKind::Key});
    seam.AddChannel(device, {SeamEventKind::DeviceTurn});
    FrameLog frames;
    seam.observer(&frames);

    keys.pending = {Key(1), Key(2)};
    device.pending = {Turn(3)};
    runtime.Frame();
    seam.ReportOutcome(9, 0);  // after the frame: belongs to no frame yet
    runtime.Frame();

    EXPECT_EQ(log, (std::vector<std::string>{"keys collects", "keys applies 1", "keys applies 2", "device collects",
                                             "device applies 3", "keys collects", "device collects"}));
    ASSERT_EQ(frames.frames.size(), 2u);
    EXPECT_EQ(frames.frames[0].length, 0.25);
    EXPECT_EQ(frames.frames[0].events, (std::vector<SeamEvent>{Key(1), Key(2), Turn(3)}));
    EXPECT_TRUE(frames.frames[1].events.empty()) << "an outcome reported between frames is dropped with the old frame";
    seam.observer(nullptr);
    seam.RemoveChannel(keys);
    seam.RemoveChannel(device);
}

TEST(FrameSeamTest, PlaybackTakesTheFeedsLengthsAndEventsAndAsksNoChannel) {
    Engine::Runtime runtime;
    std::vector<std::string> log;
    LogChannel keys("keys", log), device("device", log);
    FrameSeam& seam = runtime.seam();
    seam.AddChannel(keys, {SeamEventKind::Key});
    seam.AddChannel(device, {SeamEventKind::DeviceTurn});
    keys.pending = {Key(7)};  // live input is not asked for
    // A stall of 2 s: unscaled time takes at most the clock's limit, real time all of it.
    Feed feed({{0.0, {Turn(1), Key(2)}}, {2.0, {Key(3)}}, {0.125, {}}});
    seam.feed(&feed);

    runtime.Frame();
    runtime.Frame();
    runtime.Frame();

    EXPECT_EQ(log, (std::vector<std::string>{"device applies 1", "keys applies 2", "keys applies 3"}));
    EXPECT_DOUBLE_EQ(runtime.clock().realtimeSinceStartup(), 2.125);
    EXPECT_FLOAT_EQ(runtime.clock().unscaledTime(), Engine::Clock::kMaximumDeltaTime + 0.125f);
    EXPECT_THROW(runtime.Frame(), std::logic_error) << "a finished feed has no next frame";

    Feed unowned({{0.1, {{SeamEventKind::Stick}}}});
    seam.feed(&unowned);
    EXPECT_THROW(runtime.Frame(), std::logic_error) << "an event no channel applies";
    seam.feed(nullptr);
    seam.RemoveChannel(keys);
    seam.RemoveChannel(device);
}

TEST(ClockTest, ARealClocksTimeStandsStillInsideAFrameAndSumsTheFramesLengths) {
    Engine::Runtime runtime{Engine::Runtime::Options{Engine::Clock::Mode::Real}};
    FrameLog frames;
    runtime.seam().observer(&frames);
    runtime.Frame();
    EXPECT_EQ(runtime.clock().realtimeSinceStartup(), 0.0) << "start-up is not part of the first frame";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    runtime.Frame();
    const double inFrame = runtime.clock().realtimeSinceStartup();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(runtime.clock().realtimeSinceStartup(), inFrame);
    EXPECT_GE(inFrame, 0.005);
    EXPECT_EQ(inFrame, frames.frames[0].length + frames.frames[1].length);
    runtime.seam().observer(nullptr);
}

}  // namespace
