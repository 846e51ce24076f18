/*
 * Drives the booted application through button taps and key presses, then checks the active scene,
 * the rotation events sent and the popups shown. Each test starts with Boot. Scene changes are
 * awaited with Settle and popup animations with RunFor, because both spread over several frames
 * and an earlier look would see the old state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/GamePlayScreenController.h"
#include "app/ui/MainMenuScreenController.h"
#include "app/ui/popups/SimpleYesNoPopup.h"
#include "events/Callback.h"
#include "engine/input/InputSystem.h"
#include "events/EventBus.h"
#include "game/records/RotateControllerPressed.h"
#include "tests/app/ShellFixture.h"

namespace {

using AppTesting::ApplicationState;
using AppTesting::ShellTest;
using GameTemplate::Events::Gameplay::RotateControllerPressed;
namespace Events = QModules::EventsManager;

struct RotationLog {
    std::vector<float> rotations;
    void OnRotate(RotateControllerPressed& pressed) { rotations.push_back(pressed.rotation); }
};

TEST_F(ShellTest, GameplayScreenRotatesByTenDegreesAndGoesBackToTheMenu) {
    Boot();
    auto& screen = *ui().topScreen();
    RotationLog log;
    // The binding points at a local log while the bus is a singleton that outlives the test, so
    // the listener must be removed before the log goes out of scope.
    const auto listener = Events::Bind<&RotationLog::OnRotate>(&log);
    Events::EventBus::singleton().AddListener(listener);
    Click(screen, "RotateLeftButton");
    Click(screen, "RotateRightButton");
    Events::EventBus::singleton().RemoveListener(listener);
    EXPECT_EQ(log.rotations, (std::vector<float>{-10.0f, 10.0f}));

    Click(screen, "MenuButton");
    Settle();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "MainMenuScene");
    // The earlier screen reference belongs to the scene just left, so the top screen is fetched
    // anew. The cast also checks its type, and the assertion stops the test before a null pointer
    // is used.
    auto* menu = dynamic_cast<GameTemplate::UI::MainMenuScreenController*>(ui().topScreen());
    ASSERT_NE(menu, nullptr);

    Click(*menu, "PlayButton");
    Settle();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayScene");
}

TEST_F(ShellTest, TheRoundTheMenuAndItsPopupsWorkFromTheKeyboardAlone) {
    Boot();
    auto& input = runtime.System<Engine::Input::InputSystem>();
    // One frame with the key down and one with it up make each call a separate press; otherwise
    // two Tabs in a row could pass for one held key.
    const auto press = [&](Engine::Input::Key key) {
        input.SetKey(key, true);
        runtime.Frame();
        input.SetKey(key, false);
        runtime.Frame();
    };
    using Engine::Input::Key;
    RotationLog log;
    const auto listener = Events::Bind<&RotationLog::OnRotate>(&log);
    Events::EventBus::singleton().AddListener(listener);
    press(Key::Return);  // the round's focus shows only once asked for
    press(Key::Tab);     // Menu
    press(Key::Tab);     // <
    press(Key::Return);
    Events::EventBus::singleton().RemoveListener(listener);
    EXPECT_EQ(log.rotations, (std::vector<float>{-10.0f}));

    press(Key::Tab);  // >
    press(Key::Tab);  // Menu again
    press(Key::Space);
    Settle();
    ASSERT_EQ(runtime.scenes().activeScene().name(), "MainMenuScene");

    press(Key::Down);  // from Play to the test popup's button
    press(Key::Return);
    // At 0.1 s a frame this is three frames, enough for the popup to finish opening before it gets
    // keys.
    runtime.RunFor(0.3);
    ASSERT_EQ(TopPopup(), "MainMenuTestPopup");
    press(Key::Return);  // its first row button, not the close button
    EXPECT_EQ(TopPopup(), "SimpleInfoPopup");
    press(Key::Return);  // Ok
    runtime.RunFor(0.3);
    EXPECT_EQ(TopPopup(), "MainMenuTestPopup") << "the keys went back to the popup below";
}

TEST_F(ShellTest, TestPopupForcesOneAtOnceAndQueuesACopyOnYes) {
    Boot();
    states().NavigateToApplicationState(ApplicationState::MainMenu);
    Settle();
    Click(*ui().topScreen(), "TestPopupButton");
    runtime.RunFor(0.3);
    ASSERT_EQ(TopPopup(), "MainMenuTestPopup");

    Click(*ui().topPopupScreen(), "ForcedButton");
    EXPECT_EQ(TopPopup(), "SimpleInfoPopup") << "forced: at once, above";
    EXPECT_EQ(ui().shownPopupCount(), 2u);
    Click(*ui().topPopupScreen(), "OkButton");
    runtime.RunFor(0.3);
    EXPECT_EQ(TopPopup(), "MainMenuTestPopup");

    Click(*ui().topPopupScreen(), "QueuedButton");
    EXPECT_EQ(ui().waitingPopupCount(), 1u);
    CloseTopPopup();
    ASSERT_EQ(TopPopup(), "SimpleYesNoPopup");

    // The copy has the same name as the first popup, so only identity tells them apart. A weak
    // reference is used because the first popup goes away during the test. It is still on top
    // after 0.2 s, and by 0.3 s the copy has replaced it and the queue is empty.
    const Engine::WeakRef<GameTemplate::UI::PopupScreenController> first = ui().topPopupScreen();
    Click(*first, "YesButton");
    EXPECT_EQ(ui().waitingPopupCount(), 1u) << "the copy waits while the first closes";
    runtime.RunFor(0.2);
    EXPECT_EQ(ui().topPopupScreen(), first.get());
    runtime.RunFor(0.1);
    EXPECT_NE(ui().topPopupScreen(), first.get());
    EXPECT_EQ(TopPopup(), "SimpleYesNoPopup");
    EXPECT_EQ(ui().waitingPopupCount(), 0u);

    // No queues nothing, so the count of shown popups falls to zero once this one has closed.
    Click(*ui().topPopupScreen(), "NoButton");
    runtime.RunFor(0.3);
    EXPECT_EQ(ui().shownPopupCount(), 0u);
}

}  // namespace
