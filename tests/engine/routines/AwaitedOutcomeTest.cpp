#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/routines/Routine.h"
#include "engine/tasks/AwaitedOutcome.h"

namespace {

using Engine::AwaitedOutcome;
using Engine::SeamEvent;
using Engine::SeamEventKind;
using Engine::SeamFrame;

constexpr std::uint8_t kId = 3;

class FrameLog final : public Engine::ISeamObserver {
public:
    void OnFrameEnd(const SeamFrame& frame) override { frames.push_back(frame.events); }
    std::vector<std::vector<SeamEvent>> frames;
};

class Feed final : public Engine::ISeamFeed {
public:
    explicit Feed(std::vector<std::vector<SeamEvent>> frames) : m_frames(std::move(frames)) {}
    [[nodiscard]] bool finished() const override { return m_next == m_frames.size(); }
    void Next(SeamFrame& frame) override { frame = {0.1, m_frames[m_next++]}; }

private:
    std::vector<std::vector<SeamEvent>> m_frames;
    std::size_t m_next = 0;
};

// Asks three times in each Update; the work it waits for finishes in the
// Update of frame `finishAt`, between its first and second ask.
class Asker final : public Engine::Component {
public:
    Asker(Engine::TaskCompletionSource<void> work, std::int64_t finishAt)
        : m_work(work), m_finishAt(finishAt), m_outcome(kId, work.task()) {}
    std::optional<std::int64_t> grantedAt;
    int grantedAsk = -1;

    void Update() override {
        for (int ask = 0; ask < 3; ++ask) {
            if (ask == 1 && Engine::Time::frameCount() == m_finishAt) m_work.TrySetResult();
            if (!grantedAt && m_outcome.IsCompleted()) {
                grantedAt = Engine::Time::frameCount();
                grantedAsk = ask;
            }
        }
    }

private:
    Engine::TaskCompletionSource<void> m_work;
    std::int64_t m_finishAt;
    AwaitedOutcome m_outcome;
};

class Waiter final : public Engine::Component {
public:
    std::optional<std::int64_t> resumedAt;
    Engine::Routine Wait(Engine::Task<void> task) {
        AwaitedOutcome outcome(kId, std::move(task));
        co_await outcome;
        resumedAt = Engine::Time::frameCount();
    }
};

TEST(AwaitedOutcomeTest, LiveTheGrantIsRecordedAtItsFrameWithTheAsksRefusedBeforeIt) {
    Engine::Runtime runtime;
    FrameLog log;
    runtime.seam().observer(&log);
    Asker& asker = runtime.scenes().activeScene().CreateGameObject("asker").AddComponent<Asker>(
        Engine::TaskCompletionSource<void>(), 3);
    runtime.RunFrames(4);

    EXPECT_EQ(asker.grantedAt, 3);
    EXPECT_EQ(asker.grantedAsk, 1);
    ASSERT_EQ(log.frames.size(), 4u);
    EXPECT_EQ(log.frames[2], (std::vector<SeamEvent>{{SeamEventKind::Outcome, kId, 1}}));
    EXPECT_TRUE(log.frames[3].empty()) << "recorded once";
    runtime.seam().observer(nullptr);
}

TEST(AwaitedOutcomeTest, PlaybackGrantsAtTheRecordedAskWhateverTheWorkDoes) {
    Engine::Runtime runtime;
    FrameLog log;
    runtime.seam().observer(&log);
    // The asker's grant was recorded at frame 2 after two refused asks, the
    // waiting routine's at frame 3; the one at frame 4 is never asked for
    // and stays in the frame, unclaimed.
    const SeamEvent grant{SeamEventKind::Outcome, kId, 0};
    Feed feed({{}, {{SeamEventKind::Outcome, kId, 2}}, {grant}, {grant}});
    runtime.seam().feed(&feed);
    Engine::Scene& scene = runtime.scenes().activeScene();
    Asker& asker = scene.CreateGameObject("asker").AddComponent<Asker>(Engine::TaskCompletionSource<void>(), 1);
    Waiter& waiter = scene.CreateGameObject("waiter").AddComponent<Waiter>();
    Engine::StartRoutine(waiter, waiter.Wait(Engine::CompletedTask()));
    runtime.RunFrames(4);

    EXPECT_EQ(asker.grantedAt, 2) << "the work ended in frame 1, the recorded run saw it in frame 2";
    EXPECT_EQ(asker.grantedAsk, 2);
    EXPECT_EQ(waiter.resumedAt, 3) << "its work was done from the start";
    ASSERT_EQ(log.frames.size(), 4u);
    EXPECT_TRUE(log.frames[1].empty() && log.frames[2].empty()) << "claimed";
    EXPECT_EQ(log.frames[3], (std::vector<SeamEvent>{grant}));
    runtime.seam().feed(nullptr);
    runtime.seam().observer(nullptr);
}

}  // namespace
