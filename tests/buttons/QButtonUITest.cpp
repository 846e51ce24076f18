/*
 * Tests the button as a scene component: pointer events go through the canvas to the button, which
 * passes them to its feedback. The shared journal lists what the feedback was told, in order, and
 * most tests compare it whole. Pointer helpers act at once, while leaving the button and timing a
 * hold need frames to run. Some conditions reach beyond a single button, such as another button
 * being held, a group above it or the global lock.
 */
#include <gtest/gtest.h>

#include "buttons/QButtonUI.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using ButtonsTesting::Journal;
using ButtonsTesting::RecordingFeedback;
using Engine::GameObject;
using Engine::Vector2;
using QModules::Buttons::EQButtonState;
using QModules::Buttons::QButtonUI;

constexpr Vector2 kOnButton{50, 50};
constexpr Vector2 kOffButton{500, 500};

class QButtonUITest : public ButtonsTesting::ButtonsTest {
protected:
    // A button at the bottom left whose feedback notes into `journal`.
    QButtonUI& MakeRecordedButton(QButtonUI::Settings settings = {}, Vector2 position = {0, 0},
                                  const std::string& name = "button") {
        // The name is captured by value and goes in front of each journal line, which tells
        // several buttons apart.
        QButtonUI& button = MakeButton(name, position, settings, [this, name](GameObject& object) {
            object.AddComponent<RecordingFeedback>(journal, name);
        });
        // Drops the line written at initialization, and with it anything noted before. Tests with
        // several buttons therefore make them before the first pointer event.
        journal.clear();
        return button;
    }

    void Tap(Vector2 at = kOnButton) {
        Down(at);
        Up(at);
    }
};

TEST_F(QButtonUITest, PointerTapsFormSeriesAndOnlyTheSecondPressDoubleTaps) {
    MakeRecordedButton();
    Tap();
    EXPECT_EQ(journal, (Journal{"button pressed", "button released", "button tapped"}));

    journal.clear();
    // Twelve frames last 0.2 seconds, which is short enough for the next press to continue the
    // series.
    Frames(12);  // 0.2 s
    Tap();
    EXPECT_EQ(journal, (Journal{"button pressed", "button released", "button tapped", "button double tapped"}));

    journal.clear();
    Frames(12);
    Tap();  // a third quick press taps only
    EXPECT_EQ(journal, (Journal{"button pressed", "button released", "button tapped"}));

    journal.clear();
    // A pause of one second ends the running series. The 0.4 seconds further down are also too
    // long, so neither of the two taps becomes a double tap.
    Wait(1.0);
    Tap();
    Wait(0.4);
    Tap();
    EXPECT_EQ(journal, (Journal{"button pressed", "button released", "button tapped", "button pressed",
                                "button released", "button tapped"}));
}

TEST_F(QButtonUITest, AHoldLongPressesOnceWhileTheGameIsPausedAndThenGivesNoTap) {
    QButtonUI& button = MakeRecordedButton();
    int longPresses = 0;
    // This listener does more than count: without it the hold would not be a long press and would
    // end in a tap.
    button.OnLongPress().AddListener([&longPresses] { ++longPresses; });
    int pressEvents = 0;
    button.OnPress().AddListener([&pressEvents](const QModules::Buttons::EventData&) { ++pressEvents; });
    // Stops game time. Held frames and the long press still have to arrive, so the button must
    // measure its hold in real time.
    Engine::Time::timeScale(0.0f);

    Down(kOnButton);
    Frames(10);
    EXPECT_EQ(pressEvents, 11);  // the press, then once every frame of the hold
    Wait(1.5);
    EXPECT_EQ(longPresses, 1);
    Up(kOnButton);
    // The press event fired on each held frame, but the feedback was told of the press just once.
    EXPECT_EQ(journal, (Journal{"button pressed", "button long pressed", "button released"}));
}

TEST_F(QButtonUITest, WithoutALongPressListenerALongHoldStillTaps) {
    MakeRecordedButton();
    Down(kOnButton);
    Wait(1.5);
    Up(kOnButton);
    EXPECT_EQ(journal, (Journal{"button pressed", "button released", "button tapped"}));
}

// A parent that scrolls: it takes dragged presses away from the buttons.
class DragSink final : public Engine::Component, public Engine::UI::IDragHandler {
public:
    void OnDrag(Engine::UI::PointerEventData&) override {}
};

TEST_F(QButtonUITest, LeavingTheButtonOrDraggingCancelsThePressWithoutATap) {
    QButtonUI& button = MakeRecordedButton();
    int taps = 0;
    button.OnTap().AddListener([&taps] { ++taps; });

    // The exit is handled in the next frame step.
    Down(kOnButton);
    Move(kOffButton);
    EXPECT_EQ(button.state(), EQButtonState::PRESSED);
    Frames(1);
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);
    // Lifting the pointer after the cancelled press adds nothing: the journal has a single release
    // and no tap.
    Up(kOffButton);
    EXPECT_EQ(journal, (Journal{"button pressed", "button released"}));

    // Leaving and lifting within one frame is no tap either.
    journal.clear();
    // Half a second keeps the next press out of the previous series.
    Frames(30);
    Down(kOnButton);
    Move(kOffButton);
    Up(kOffButton);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"button pressed", "button released"}));

    journal.clear();
    Frames(30);
    // Added to the canvas, above the button, and only now, so that the two cases before run
    // without anything that takes drags. Its handler does nothing; being there is enough.
    canvas.AddComponent<DragSink>();
    Down(kOnButton);
    Move({kOnButton.x + 30, kOnButton.y});  // past the drag threshold, still over the button
    // Unlike leaving the button, a drag ends the press at once, with no frame in between.
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);
    EXPECT_EQ(journal, (Journal{"button pressed", "button released"}));
    EXPECT_EQ(taps, 0);
}

TEST_F(QButtonUITest, ADisabledButtonIgnoresPointersAndShowsItsEnabledAndDisabledFeedback) {
    QButtonUI& button = MakeRecordedButton();
    button.enabled(false);
    // The tap falls between switching off and on and must leave no line between those two.
    Tap();
    EXPECT_EQ(button.state(), EQButtonState::DISABLED);
    button.enabled(true);
    EXPECT_EQ(journal, (Journal{"button disabled", "button enabled"}));
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);

    // Created switched off: the disabled feedback shows at once.
    journal.clear();
    MakeButton("off", {200, 0}, {}, [this](GameObject& object) {
        object.AddComponent<RecordingFeedback>(journal, "off");
        // The callback can already find the button component, so it is switched off while the
        // object is still being set up. The feedback is initialized first and then told of the
        // disabled state.
        object.GetComponent<QButtonUI>()->enabled(false);
    });
    EXPECT_EQ(journal, (Journal{"off initialized", "off disabled"}));
}

TEST_F(QButtonUITest, AnExpiredButtonShowsItsFeedbackAndIgnoresPointersUntilReset) {
    QButtonUI& button = MakeRecordedButton({.pressLimit = 2});
    Tap();
    Wait(1.0);
    Tap();
    EXPECT_EQ(button.state(), EQButtonState::EXPIRED);
    // Just the last line is checked: the expiry must come after the release and tap of the press
    // that used up the limit.
    EXPECT_EQ(journal.back(), "button expired");
    EXPECT_FALSE(button.isInteractable());

    journal.clear();
    Wait(1.0);
    Tap();
    EXPECT_TRUE(journal.empty());

    // The reset goes through the inner button. The next tap is then the first of two, so no expiry
    // follows it.
    button.button().ResetPressCount();
    Tap();
    EXPECT_EQ(journal, (Journal{"button pressed", "button released", "button tapped"}));
}

TEST_F(QButtonUITest, WhileOneButtonIsHeldOnlyMultiTouchButtonsRespond) {
    MakeRecordedButton({}, {0, 0}, "first");
    QButtonUI& second = MakeRecordedButton({}, {200, 0}, "second");
    QButtonUI& multi = MakeRecordedButton({.supportMultiTouch = true}, {400, 0}, "multi");

    Down(kOnButton, 0);
    // Holding the first button is enough to block the second, before any finger touches it.
    EXPECT_FALSE(second.isInteractable());
    Down({250, 50}, 1);
    Down({450, 50}, 2);
    // The second button ignored its press, so lifting that finger must not give it a release or
    // tap either.
    Up({250, 50}, 1);
    Up({450, 50}, 2);
    Up(kOnButton, 0);
    EXPECT_EQ(journal, (Journal{"first pressed", "multi pressed", "multi released", "multi tapped", "first released",
                                "first tapped"}));
    EXPECT_TRUE(second.isInteractable());
    EXPECT_TRUE(multi.isInteractable());
}

TEST_F(QButtonUITest, AButtonUnderANonInteractableGroupIgnoresPointersUntilTheGroupChangesBack) {
    GameObject& panel = scene().CreateGameObject("panel", &canvas.transform());
    auto& panelRect = panel.AddComponent<Engine::UI::RectTransform>();
    panelRect.anchorMin({0, 0});
    panelRect.anchorMax({1, 1});
    panelRect.sizeDelta({0, 0});
    auto& group = panel.AddComponent<Engine::UI::CanvasGroup>();
    group.interactable(false);
    // Built through the lower-level helper because the button has to sit under the panel, where
    // the group applies to it.
    MakeButtonObject("button", {0, 0}, {},
                     [this](GameObject& object) { object.AddComponent<RecordingFeedback>(journal, "button"); }, &panel);
    journal.clear();

    Tap();
    EXPECT_TRUE(journal.empty());
    // The change counts for the very next tap, with no frame needed in between.
    group.interactable(true);
    Tap();
    EXPECT_EQ(journal, (Journal{"button pressed", "button released", "button tapped"}));
}

TEST_F(QButtonUITest, AReleaseWhileLockedIsIgnoredAndTheButtonStaysHeld) {
    QButtonUI& button = MakeRecordedButton();
    Down(kOnButton, -1);  // the mouse: lifting it does not leave the button
    // The lock is static and covers all buttons, so it has to be undone before the test ends. The
    // checks in between do not stop the test when they fail, so the unlock is still reached.
    QButtonUI::LockAll();
    Up(kOnButton, -1);
    Frames(1);
    EXPECT_EQ(button.state(), EQButtonState::PRESSED);
    EXPECT_EQ(journal, (Journal{"button pressed"}));

    QButtonUI::UnlockAll();
    // The ignored release left the press open. Moving away now ends it as a cancel, so a release
    // is noted but no tap.
    Move(kOffButton, -1);
    Frames(1);
    EXPECT_EQ(button.state(), EQButtonState::ENABLED);
    EXPECT_EQ(journal, (Journal{"button pressed", "button released"}));
}

}  // namespace
