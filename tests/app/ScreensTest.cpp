#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings/PlayerSettings.h"
#include "app/ui/GamePlayScreenController.h"
#include "app/ui/MainMenuScreenController.h"
#include "app/ui/popups/PopupShortcuts.h"
#include "app/ui/popups/SimpleYesNoPopup.h"
#include "events/Callback.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "events/EventBus.h"
#include "engine/ui/RectTransform.h"
#include "game/records/RotateControllerPressed.h"
#include "tests/app/ShellFixture.h"

namespace {

using AppTesting::ApplicationState;
using AppTesting::ShellTest;
using GameTemplate::UI::GamePlayScreenController;
using GameTemplate::Events::Gameplay::RotateControllerPressed;
namespace Events = QModules::EventsManager;

// The debug read-outs on (as F3 or --debug would) for its lifetime.
struct DebugReadoutsShown {
    DebugReadoutsShown() { GameTemplate::Settings::PlayerSettings::ShowDebugForThisRun(true); }
    ~DebugReadoutsShown() { GameTemplate::Settings::PlayerSettings::ShowDebugForThisRun(false); }
    DebugReadoutsShown(const DebugReadoutsShown&) = delete;
    DebugReadoutsShown& operator=(const DebugReadoutsShown&) = delete;
};

struct RotationLog {
    std::vector<float> rotations;
    void OnRotate(RotateControllerPressed& pressed) { rotations.push_back(pressed.rotation); }
};

TEST_F(ShellTest, GameplayScreenRotatesByTenDegreesAndItsMenuGivesTheRoundUpAfterAsking) {
    Boot();
    auto& screen = *ui().topScreen();
    RotationLog log;
    const auto listener = Events::Bind<&RotationLog::OnRotate>(&log);
    Events::EventBus::singleton().AddListener(listener);
    Click(screen, "RotateLeftButton");
    Click(screen, "RotateRightButton");
    Events::EventBus::singleton().RemoveListener(listener);
    EXPECT_EQ(log.rotations, (std::vector<float>{-10.0f, 10.0f}));

    Click(screen, "MenuButton");
    ASSERT_EQ(TopPopup(), "PausePopup");
    Click(*ui().topPopupScreen(), "MainMenuButton");
    ASSERT_EQ(TopPopup(), "SimpleYesNoPopup") << "asks before giving the round up";
    EXPECT_EQ(ui().shownPopupCount(), 2u);
    Click(*ui().topPopupScreen(), "YesButton");
    Settle();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "MainMenuScene");
    auto* menu = dynamic_cast<GameTemplate::UI::MainMenuScreenController*>(ui().topScreen());
    ASSERT_NE(menu, nullptr);

    Click(*menu, "PlayButton");
    Settle();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayScene");
}

TEST_F(ShellTest, TheRoundTheMenuAndItsPopupsWorkFromTheKeyboardAlone) {
    Boot();
    const auto press = [this](Engine::Input::Key key) { Press(key); };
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
    runtime.RunFor(0.3);
    ASSERT_EQ(TopPopup(), "PausePopup");
    press(Key::Down);  // from Resume past Settings
    press(Key::Down);  // to Main menu
    press(Key::Return);
    runtime.RunFor(0.3);
    ASSERT_EQ(TopPopup(), "SimpleYesNoPopup");
    press(Key::Return);  // the question's first focus is its safe answer
    runtime.RunFor(0.3);
    ASSERT_EQ(TopPopup(), "PausePopup") << "the round goes on";
    press(Key::Return);  // Main menu, focused as before
    runtime.RunFor(0.3);
    press(Key::Left);  // to "Give up"
    press(Key::Return);
    Settle();
    ASSERT_EQ(runtime.scenes().activeScene().name(), "MainMenuScene");

    const DebugReadoutsShown debug;
    press(Key::Down);  // from Play past Settings
    press(Key::Down);  // and Quit
    press(Key::Down);  // to the test popup's button
    press(Key::Return);
    runtime.RunFor(0.3);
    ASSERT_EQ(TopPopup(), "MainMenuTestPopup");
    press(Key::Return);  // its first row button, not the close button
    EXPECT_EQ(TopPopup(), "SimpleInfoPopup");
    press(Key::Return);  // Ok
    runtime.RunFor(0.3);
    EXPECT_EQ(TopPopup(), "MainMenuTestPopup") << "the keys went back to the popup below";
}

TEST_F(ShellTest, TheRotateButtonsAreNamedTheFirstTimeARoundShowsThemForItsFirstSeconds) {
    Boot();
    const auto hint = [this] { return Find(*ui().topScreen(), "RotateHint"); };
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(hint()->activeInHierarchy());
    runtime.RunFor(GamePlayScreenController::kRotateHintSeconds - 1.0);
    Press(Engine::Input::Key::Pause);
    runtime.RunFor(3.0);
    EXPECT_TRUE(hint()->activeInHierarchy()) << "the round's time holds while paused";
    CloseTopPopup();
    runtime.RunFor(1.5);
    EXPECT_FALSE(hint()->activeInHierarchy());

    states().NavigateToApplicationState(ApplicationState::PlayingGame);
    Settle();
    EXPECT_FALSE(hint()->activeInHierarchy()) << "not in later rounds";
    EXPECT_EQ(store.GetInt(GamePlayScreenController::kRotateHintKey), 1) << "nor after a restart";
}

TEST_F(ShellTest, PressingARotateButtonTakesItsHintAway) {
    Boot();
    Engine::GameObject* hint = Find(*ui().topScreen(), "RotateHint");
    ASSERT_TRUE(hint != nullptr && hint->activeInHierarchy());
    Click(*ui().topScreen(), "RotateRightButton");
    EXPECT_FALSE(hint->activeInHierarchy());
}

TEST_F(ShellTest, TheTestPopupButtonIsThereOnlyWithTheDebugReadouts) {
    Boot();
    states().NavigateToApplicationState(ApplicationState::MainMenu);
    Settle();
    Engine::GameObject* button = Find(*ui().topScreen(), "TestPopupButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    {
        const DebugReadoutsShown debug;
        runtime.Frame();
        EXPECT_TRUE(button->activeInHierarchy());
    }
    runtime.Frame();
    EXPECT_FALSE(button->activeInHierarchy());
}

TEST_F(ShellTest, TheSoundSettingSaysWhenThereIsNoSoundDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Boot();
    states().NavigateToApplicationState(ApplicationState::MainMenu);
    Settle();
    const auto soundLabel = [this] {
        for (auto* text : ui().topPopupScreen()->gameObject().GetComponentsInChildren<Engine::UI::Text>()) {
            if (text->text().starts_with("Sound: ")) return text->text();
        }
        return std::string();
    };
    Click(*ui().topScreen(), "SettingsButton");  // its click is the first sound
    unsetenv("SDL_AUDIODRIVER");
    runtime.Frame();
    EXPECT_TRUE(runtime.System<Engine::Audio::AudioSystem>().deviceMissing());
    EXPECT_EQ(soundLabel(), "Sound: no device");
}

// The back key pressed over and over, at every spacing from one frame to a
// little more than a popup's zoom (0.3 s: three frames here).
class BackKeyStormTest : public ShellTest {
protected:
    void Storm() {
        for (int gap = 0; gap <= 4; ++gap) {
            for (int press = 0; press < 7; ++press) {
                Press(Engine::Input::Key::Back);
                runtime.RunFrames(gap);
            }
        }
        runtime.RunFor(1.0);
    }

    // Whatever is left up shows in full, and the back key closes it.
    void CloseWhatIsLeft() {
        for (int left = 0; ui().shownPopupCount() > 0 && left < 5; ++left) {
            const GameTemplate::UI::Popups::Popup& popup = *ui().topPopupScreen()->popup();
            EXPECT_FALSE(popup.isHidden()) << popup.gameObject().name();
            EXPECT_FLOAT_EQ(popup.transform().localScale().x, 1.0f) << popup.gameObject().name() << " is not shown";
            Press(Engine::Input::Key::Back);
            runtime.RunFor(0.5);
        }
        EXPECT_EQ(ui().shownPopupCount(), 0u);
    }
};

TEST_F(BackKeyStormTest, TheMainMenuStillAnswersItsKeys) {
    Boot();
    states().NavigateToApplicationState(ApplicationState::MainMenu);
    Settle();
    Storm();
    CloseWhatIsLeft();
    Press(Engine::Input::Key::Return);  // on Play
    Settle();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayScene");
}

TEST_F(ShellTest, APauseOverAQuestionClosesFirstAndThenTheBackKeyReachesTheQuestion) {
    Boot();
    GameTemplate::UI::Popups::Ask(application(), {"Question", "Go on?", "Yes", "No"}, [] {});
    runtime.RunFor(0.5);
    runtime.NotifyApplicationPause(true);  // the window loses the focus
    runtime.NotifyApplicationPause(false);
    runtime.RunFor(0.5);
    ASSERT_EQ(TopPopup(), "PausePopup");
    const std::vector<std::string> expected{"SimpleYesNoPopup", "", "PausePopup"};
    for (const std::string& left : expected) {
        Press(Engine::Input::Key::Back);
        runtime.RunFor(0.5);
        EXPECT_EQ(TopPopup(), left) << "the screen's own back button comes after every popup's";
    }
}

TEST_F(ShellTest, TheBackKeyDuringTheLoadingScreenLeavesTheRoundsBackKeyArmed) {
    runtime.scenes().LoadScene(Content::kBootSceneName);
    runtime.RunFrames(2);
    // While the gameplay screen waits behind the loading screen.
    int pressed = 0;
    for (int frame = 0; frame < 20 && states().IsInTransition(); ++frame) {
        if (ui().topScreen() != nullptr) {
            Press(Engine::Input::Key::Back);
            ++pressed;
        }
        runtime.Frame();
    }
    ASSERT_GT(pressed, 0);
    Settle();
    Press(Engine::Input::Key::Back);
    runtime.RunFor(0.5);
    EXPECT_EQ(TopPopup(), "PausePopup");
}

TEST_F(BackKeyStormTest, TheBackKeyStillPausesTheRound) {
    Boot();
    Storm();
    CloseWhatIsLeft();
    Press(Engine::Input::Key::Back);
    runtime.RunFor(0.5);
    EXPECT_EQ(TopPopup(), "PausePopup");
}

TEST_F(ShellTest, TestPopupForcesOneAtOnceAndQueuesACopyOnYes) {
    const DebugReadoutsShown debug;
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

    const Engine::WeakRef<GameTemplate::UI::PopupScreenController> first = ui().topPopupScreen();
    Click(*first, "YesButton");
    EXPECT_EQ(ui().waitingPopupCount(), 1u) << "the copy waits while the first closes";
    runtime.RunFor(0.2);
    EXPECT_EQ(ui().topPopupScreen(), first.get());
    runtime.RunFor(0.1);
    EXPECT_NE(ui().topPopupScreen(), first.get());
    EXPECT_EQ(TopPopup(), "SimpleYesNoPopup");
    EXPECT_EQ(ui().waitingPopupCount(), 0u);

    Click(*ui().topPopupScreen(), "NoButton");
    runtime.RunFor(0.3);
    EXPECT_EQ(ui().shownPopupCount(), 0u);
}

}  // namespace
