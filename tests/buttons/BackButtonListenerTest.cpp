/*
 * Presses the back key and reads from the journal which button was tapped. Buttons that respond to
 * the key form a stack: creating or enabling one puts it on top, disabling one takes it out, and a
 * press taps the top one and removes it.
 */
#include <gtest/gtest.h>

#include "buttons/BackButtonListener.h"
#include "buttons/QButtonUI.h"
#include "tests/buttons/ButtonsFixture.h"

namespace {

using ButtonsTesting::Journal;
using ButtonsTesting::RecordingFeedback;
using Engine::GameObject;
using QModules::Buttons::BackButtonListener;
using QModules::Buttons::QButtonUI;

class BackButtonListenerTest : public ButtonsTesting::ButtonsTest {
protected:
    // All buttons share one position, which is harmless because the key picks by stack order and
    // not by place.
    QButtonUI& MakeBackAwareButton(const std::string& name, bool respondToBackButton = true) {
        return MakeButton(name, {0, 0}, {.respondToBackButton = respondToBackButton}, [this, name](GameObject& object) {
            object.AddComponent<RecordingFeedback>(journal, name);
        });
    }
};

TEST_F(BackButtonListenerTest, TheBackKeyTapsTheButtonPushedLastAndTakesItOffTheStack) {
    MakeBackAwareButton("first popup");
    MakeBackAwareButton("plain", false);
    QButtonUI& second = MakeBackAwareButton("second popup");
    int secondTaps = 0;
    second.OnTap().AddListener([&secondTaps] { ++secondTaps; });
    // Drops the notes written while the buttons were being created.
    journal.clear();

    // Tap feedback only: no pressed or released feedback.
    PressBackKey();
    EXPECT_EQ(journal, (Journal{"second popup tapped"}));
    EXPECT_EQ(secondTaps, 1);
    PressBackKey();
    EXPECT_EQ(journal, (Journal{"second popup tapped", "first popup tapped"}));
    PressBackKey();
    // The stack is empty by the third press, and the plain button never joined it, so nothing is
    // added.
    EXPECT_EQ(journal.size(), 2u);

    // One listener serves the process, kept across scene loads.
    const auto listeners = Engine::FindObjectsOfType<BackButtonListener>();
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_EQ(listeners.front()->gameObject().name(), "BackButtonListener");
    EXPECT_EQ(&listeners.front()->gameObject().scene(), &runtime.scenes().persistentScene());
}

TEST_F(BackButtonListenerTest, ADisabledButtonLeavesTheStackAndReturnsOnTopWhenEnabled) {
    QButtonUI& first = MakeBackAwareButton("first");
    MakeBackAwareButton("second");
    first.enabled(false);
    journal.clear();

    PressBackKey();
    EXPECT_EQ(journal, (Journal{"second tapped"}));

    journal.clear();
    MakeBackAwareButton("third");
    // The stack was empty after the last press, so it now holds third with first above it, and two
    // presses tap first, then third.
    first.enabled(true);
    journal.clear();
    PressBackKey();
    PressBackKey();
    EXPECT_EQ(journal, (Journal{"first tapped", "third tapped"}));
}

}  // namespace
