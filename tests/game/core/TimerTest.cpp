#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RunSummary.h"
#include "engine/ui/Text.h"
#include "game/core/SessionSettings.h"
#include "game/core/Timer.h"
#include "game/records/CountdownTimerFinished.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using GameCoreTesting::GameCoreTest;
using GameTemplate::Gameplay::SessionSettings;
using GameTemplate::Scripts::Utility::Timer;
using GameTemplate::Scripts::Utility::TimerDef;

class TimerTest : public GameCoreTest {
protected:
    // May be called several times in one test. Each call adds another timer and points the label
    // members at the new objects, while earlier timers stay in the scene. A stored victory counter
    // must be set before the first frame that follows.
    void MakeTimer(const Engine::Json& values) {
        gameData = MakeGameData(values);
        Engine::Scene& scene = runtime.scenes().activeScene();
        timerLabel = &scene.CreateGameObject("TimerLabel").AddComponent<Engine::UI::Text>();
        victoryLabel = &scene.CreateGameObject("VictoryLabel").AddComponent<Engine::UI::Text>();
        scene.CreateGameObject("Timer").AddComponent<Timer>(TimerDef{timerLabel, victoryLabel}).Construct(*gameData);
    }

    // The timer shows a win by activating the object of the victory label, so its active flag
    // serves as the signal.
    [[nodiscard]] bool Won() const { return victoryLabel->gameObject().activeSelf(); }

    std::shared_ptr<GameCoreTesting::GameData> gameData;
    Engine::UI::Text* timerLabel = nullptr;
    Engine::UI::Text* victoryLabel = nullptr;
};

TEST_F(TimerTest, TheCountdownGrowsByThirtySecondsPerStoredVictory) {
    MakeTimer(Engine::Json::object());
    runtime.Frame();
    EXPECT_EQ(Engine::RunSummary::Get("countdown_start"), 120.0);
    EXPECT_EQ(timerLabel->text(), "Time = 01:59");
    EXPECT_FALSE(Won());

    store.SetInt(SessionSettings::kVictoryKey, 3);
    MakeTimer(Engine::Json::object());
    runtime.Frame();
    // 120 s plus three victories at 30 s each. After one frame slightly less than 210 s remain,
    // which is shown as 3 minutes 29.
    EXPECT_EQ(Engine::RunSummary::Get("countdown_start"), 210.0);
    EXPECT_EQ(timerLabel->text(), "Time = 03:29");
}

TEST_F(TimerTest, TheLabelShowsWholeMinutesAndSecondsOfAtLeastTwoDigits) {
    runtime.clock().frameStep(0.25);
    const struct {
        double remaining;
        const char* label;
    } cases[] = {
        {119.5, "Time = 01:59"}, {60.0, "Time = 01:00"},  {59.75, "Time = 00:59"},
        {0.5, "Time = 00:00"},   {600.0, "Time = 10:00"}, {6000.0, "Time = 100:00"},
    };
    for (const auto& c : cases) {
        // A round lasts 1 s to an hour as the designer sets it; stored
        // victories make it longer.
        const double total = std::max(1.0, c.remaining + 0.25);
        const double countdown = std::min(total, 3600.0);
        store.SetInt(SessionSettings::kVictoryKey, 1);
        MakeTimer({{"_countdownTime", countdown}, {"_countdownTimeAddPerVictory", total - countdown}});
        for (double left = total; left > c.remaining; left -= 0.25) runtime.Frame();
        EXPECT_EQ(timerLabel->text(), c.label) << c.remaining;
    }
}

TEST_F(TimerTest, WinningShowsTheVictoryStoresTheCounterAndAnnouncesTheEndTwoSecondsLater) {
    GameCoreTesting::EventCounter<GameTemplate::Events::Gameplay::CountdownTimerFinished> finishedEvents;
    const int& finished = finishedEvents.count;

    // With four victories stored, the added time per victory must be zero to keep the countdown at
    // 2 s.
    store.SetInt(SessionSettings::kVictoryKey, 4);
    MakeTimer({{"_countdownTime", 2.0}, {"_countdownTimeAddPerVictory", 0.0}});
    std::vector<std::string> labels;
    // Collects each change of the label up to the win. The time limit inside ends the test if no
    // win ever comes.
    do {
        runtime.Frame();
        if (labels.empty() || labels.back() != timerLabel->text()) labels.push_back(timerLabel->text());
        ASSERT_LT(runtime.clock().time(), 3.0f);
    } while (!Won());
    const float wonAt = runtime.clock().time();
    // Never negative: the winning frame leaves the label as it was.
    EXPECT_EQ(labels, (std::vector<std::string>{"Time = 00:01", "Time = 00:00"}));
    EXPECT_EQ(victoryLabel->text(), "Victory!");

    EXPECT_EQ(SessionSettings::GetVictory(), 5);
    // A second store opened on the same directory sees only what has been written out, not what
    // the first holds in memory.
    EXPECT_EQ(Engine::SettingsStore(dir.Path()).GetInt(SessionSettings::kVictoryKey), 5) << "saved at once";
    EXPECT_EQ(Engine::RunSummary::Get("rounds_won"), 1.0);

    // Stops just short of the 2 s delay. The next 0.2 s cross it, and the 3 s after that show that
    // the event is not repeated.
    runtime.RunFor(1.9);
    EXPECT_EQ(finished, 0);
    runtime.RunFor(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(runtime.clock().time() - wonAt, 2.0f, 0.2f);
    runtime.RunFor(3.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timerLabel->text(), "Time = 00:00");
    EXPECT_EQ(SessionSettings::GetVictory(), 5) << "one victory per round";
}

}  // namespace

namespace GameCoreTesting {
namespace {

using GameTemplate::Gameplay::SessionSettings;

// Another writer may have stored anything under the counter.
TEST_F(GameCoreTest, TheStoredVictoryCounterIsReadClampedWithAWarning) {
    struct Case {
        int stored;
        int read;
    };
    // Covers both limits, the first value above the upper one and the two ends of the int range.
    // The smallest int is written as a subtraction because its magnitude does not fit an int
    // literal.
    const Case cases[] = {{0, 0}, {7, 7}, {1'000'000, 1'000'000}, {1'000'001, 1'000'000}, {2147483647, 1'000'000}, {-5, 0},
                          {-2147483647 - 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::ScopedLogCapture log;
        store.SetInt(SessionSettings::kVictoryKey, c.stored);
        EXPECT_EQ(SessionSettings::GetVictory(), c.read);
        // The second read must clamp in the same way but stay silent: the log may hold one warning
        // for the two reads.
        EXPECT_EQ(SessionSettings::GetVictory(), c.read);
        const std::string warning = fmt::format("The stored victory counter \"SessionSettings.Victory\" is {}, outside 0 to "
                                                "1000000; using {}",
                                                c.stored, c.read);
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
                  c.stored == c.read ? std::vector<std::string>{} : std::vector<std::string>{warning})
            << "once";
    }
    // A win at the top keeps the counter there.
    SessionSettings::SetVictory(SessionSettings::GetVictory() + 1);
    // The last case left the smallest int in the store. It reads as 0, so one more victory stores
    // 1.
    EXPECT_EQ(store.GetInt(SessionSettings::kVictoryKey), 1);
    store.SetInt(SessionSettings::kVictoryKey, 1'000'000);
    SessionSettings::SetVictory(SessionSettings::GetVictory() + 1);
    EXPECT_EQ(store.GetInt(SessionSettings::kVictoryKey), 1'000'000);
}

}  // namespace
}  // namespace GameCoreTesting
