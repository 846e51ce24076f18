/*
 * Tests the button's state machine alone, without a scene, pointers or a clock. Time comes in
 * through the calls: a press carries its start time, and a hold grows by the seconds given for
 * each frame. The order is press, any number of held frames, then release or cancel. Most tests
 * compare the events this produces, while those about limits and switching off follow the state
 * and the press count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/QButton.h"

namespace {

using QModules::Buttons::EQButtonState;
using QModules::Buttons::EventData;
using QModules::Buttons::QButton;
using Journal = std::vector<std::string>;

// A button whose gesture events are noted; `longPressListener` adds a
// second long-press listener (the first stands for the button's feedbacks).
struct RecordedButton {
    // The listeners capture this object's address, so it has to stay where it was built and must
    // not be copied or moved. Gestures go into the journal, while presses and releases keep their
    // full data in lists of their own.
    explicit RecordedButton(bool longPressListener = false) {
        button.OnPress().AddListener([this](const EventData& data) { presses.push_back(data); });
        button.OnRelease().AddListener([this](const EventData& data) { releases.push_back(data); });
        button.OnTap().AddListener([this] { journal.push_back("tap"); });
        button.OnDoubleTap().AddListener([this] { journal.push_back("double tap"); });
        button.OnLongPress().AddListener([] {});
        if (longPressListener) button.OnLongPress().AddListener([this] { journal.push_back("long press"); });
    }

    // Press at `time`, hold for `frames` frames of `frameSeconds`, release.
    void Tap(float time, int frames = 0, float frameSeconds = 0.1f) {
        // The time given is just the start of the press. The length of the hold comes from the
        // frames alone, so 15 frames of 0.1 make 1.5 seconds.
        button.Press(time);
        for (int i = 0; i < frames; ++i) button.KeepPressing(frameSeconds);
        button.Release();
    }

    QButton button;
    Journal journal;
    std::vector<EventData> presses;
    std::vector<EventData> releases;
};

TEST(QButtonTest, QuickPressesFormASeriesWhoseSecondReleaseDoubleTaps) {
    // The last field is the position of the final press within its series, which is not the same
    // as the number of presses made.
    struct Case {
        std::vector<float> pressTimes;
        Journal expected;
        int lastTimesPressed;
    };
    const std::vector<Case> cases = {
        {{1.0f, 1.2f}, {"tap", "tap", "double tap"}, 2},
        {{1.0f, 1.4f}, {"tap", "tap"}, 1},
        {{1.0f, 1.25f}, {"tap", "tap", "double tap"}, 2},  // 1.25 lies within 1.0 + 0.3
        {{1.0f, 1.2f, 1.4f}, {"tap", "tap", "double tap", "tap"}, 3},
        // The delay counts from the previous press's start, not the first one's.
        {{1.0f, 1.2f, 1.4f, 1.6f}, {"tap", "tap", "double tap", "tap", "tap"}, 4},
    };
    for (const Case& c : cases) {
        // A new button for each case, so no series or count carries over.
        RecordedButton recorded;
        for (const float time : c.pressTimes) recorded.Tap(time);
        EXPECT_EQ(recorded.journal, c.expected) << "first press at " << c.pressTimes.front();
        EXPECT_EQ(recorded.releases.back().timesPressed, c.lastTimesPressed);
        // The press count runs on across series. For presses at 1.0 and 1.4 the second starts a
        // new series at 1, yet the count is 2.
        EXPECT_EQ(recorded.button.pressCount(), static_cast<int>(c.pressTimes.size()));
    }
}

TEST(QButtonTest, APressExactlyAtTheDelaysEdgeContinuesTheSeries) {
    QButton button(0.5f, 1.0f);
    int doubleTaps = 0;
    button.OnDoubleTap().AddListener([&doubleTaps] { ++doubleTaps; });
    button.Press(2.0f);
    button.Release();
    // 2.0 + 0.5 is exactly 2.5 in floating point, so this tests the comparison itself and not a
    // rounding error.
    button.Press(2.5f);
    button.Release();
    EXPECT_EQ(doubleTaps, 1);
}

TEST(QButtonTest, PressRepeatsEveryFrameOfTheHoldWithTheDurationSoFar) {
    RecordedButton recorded;
    recorded.Tap(3.0f, 3, 0.25f);
    ASSERT_EQ(recorded.presses.size(), 4u);  // the press, then one per frame
    std::vector<float> durations;
    for (const EventData& data : recorded.presses) durations.push_back(data.lastPressDuration);
    // A held frame reports the duration before its own time is added. The first one therefore
    // repeats 0, and the full 0.75 appears only at the release. Quarters are exact in binary,
    // which allows a plain equality check.
    EXPECT_EQ(durations, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(recorded.releases.at(0).lastPressDuration, 0.75f);
    EXPECT_FLOAT_EQ(recorded.releases.at(0).lastPressStartTime, 3.0f);
}

TEST(QButtonTest, ALongHoldIsALongPressOnlyWhenSomeoneElseListens) {
    RecordedButton listened(true);
    listened.Tap(1.0f, 15);  // 1.5 s
    // The long press is noted once although the hold goes on past its time, and the release after
    // it adds no tap.
    EXPECT_EQ(listened.journal, (Journal{"long press"}));
    EXPECT_TRUE(listened.releases.at(0).longPressHasBeenInvoked);

    // Here the empty listener is the only one, and it does not count as someone listening, so the
    // same hold ends as a tap.
    RecordedButton unlistened;
    unlistened.Tap(1.0f, 15);
    EXPECT_EQ(unlistened.journal, (Journal{"tap"}));

    // A hold that reaches the long-press time exactly is not past it.
    RecordedButton edge(true);
    edge.Tap(1.0f, 4, 0.25f);
    EXPECT_EQ(edge.journal, (Journal{"tap"}));
}

TEST(QButtonTest, TheLimitsLastPressExpiresTheButtonReleasedOrCancelled) {
    QButton button;
    button.SetPressLimit(2);
    int taps = 0;
    button.OnTap().AddListener([&taps] { ++taps; });

    button.Press(1.0f);
    button.Cancel();  // a cancelled press still uses up its place
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);
    button.Press(5.0f);
    // The press that uses up the limit still runs its course; the button expires when it ends, not
    // when it begins.
    EXPECT_EQ(button.state(), EQButtonState::PRESSED);
    button.Release();
    EXPECT_EQ(button.state(), EQButtonState::EXPIRED);
    EXPECT_EQ(taps, 1);

    button.Press(9.0f);  // refused
    EXPECT_EQ(button.state(), EQButtonState::EXPIRED);
    // A refused press is not counted, so the count stays at the limit.
    EXPECT_EQ(button.pressCount(), 2);

    button.ResetPressCount();
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);
    EXPECT_EQ(button.pressCount(), 0);
    button.Press(10.0f);
    // Both places are used up by cancelled presses, which shows that expiry does not depend on a
    // release.
    button.Cancel();
    button.Press(11.0f);
    button.Cancel();
    EXPECT_EQ(button.state(), EQButtonState::EXPIRED);

    // A new limit starts counting afresh but leaves the expired state alone.
    button.SetPressLimit(3);
    EXPECT_EQ(button.state(), EQButtonState::EXPIRED);
    button.RemovePressLimit();
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);
    // Five presses go beyond both limits set before, so neither can still be in force.
    for (int i = 0; i < 5; ++i) {
        button.Press(20.0f + static_cast<float>(i));
        button.Release();
    }
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);
}

TEST(QButtonTest, DisabledButtonsIgnoreEverythingAndEnableWhereTheyStood) {
    RecordedButton recorded;
    QButton& button = recorded.button;
    button.SetPressLimit(1);
    button.Press(1.0f);
    button.Disable();
    // The button was switched off while held. The release, the held frames and the new press are
    // dropped, so the first press is the only one recorded.
    button.Release();
    button.KeepPressing(5.0f);
    button.Press(2.0f);
    EXPECT_EQ(button.state(), EQButtonState::DISABLED);
    EXPECT_TRUE(recorded.releases.empty());
    EXPECT_EQ(recorded.presses.size(), 1u);

    // Its one press was used up before it was switched off.
    button.Enable();
    EXPECT_EQ(button.state(), EQButtonState::EXPIRED);
    button.Enable();  // only from DISABLED
    EXPECT_EQ(button.state(), EQButtonState::EXPIRED);
}

TEST(QButtonTest, NegativeTimesCountAsZero) {
    const QButton button(-1.0f, -2.0f);
    EXPECT_EQ(button.multiPressDelay(), 0.0f);
    EXPECT_EQ(button.longPressTime(), 0.0f);
}

}  // namespace
