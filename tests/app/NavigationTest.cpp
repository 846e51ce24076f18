/*
 * Boots the application shell and drives its navigation between scenes, checking the screens, the
 * loaded scene names and the recorded state. A navigation fades a loading screen in, loads the
 * scene, then fades the loading screen out; the transition flag ends with the load, before the
 * fade-out is finished. Time moves in frames that the tests run themselves, so values in the
 * middle of a fade can be checked exactly. Parameterised tests cover unknown states and requests
 * that arrive while another navigation is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/ui/GamePlayScreenController.h"
#include "app/ui/LoadingScreenController.h"
#include "app/ui/MainMenuScreenController.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/app/ShellFixture.h"

namespace {

using AppTesting::ApplicationState;
using AppTesting::ShellTest;
using GameTemplate::UI::GamePlayScreenController;
using GameTemplate::UI::LoadingScreenController;
using GameTemplate::UI::MainMenuScreenController;

TEST_F(ShellTest, LaunchGoesThroughTheLoadingScreenIntoGameplay) {
    runtime.scenes().LoadScene(Content::kBootSceneName);
    runtime.Frame();
    EXPECT_TRUE(states().IsInTransition());
    ASSERT_NE(ui().loadingScreenController(), nullptr);
    EXPECT_EQ(ui().screenCount(), 0u) << "the gameplay screen comes with the scene load";

    Settle();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayScene");
    EXPECT_EQ(loads, std::vector<std::string>{"GamePlayScene"});
    EXPECT_EQ(ui().screenCount(), 1u);
    EXPECT_NE(dynamic_cast<GamePlayScreenController*>(ui().topScreen()), nullptr);
    EXPECT_EQ(states().currentApplicationState(), ApplicationState::PlayingGame);
    // The application and the root canvas live in the persistent scene; in the active scene they
    // would be lost at the next scene load.
    EXPECT_EQ(&application().gameObject().scene(), &runtime.scenes().persistentScene());
    EXPECT_EQ(&ui().rootCanvasTransform().gameObject().scene(), &runtime.scenes().persistentScene());
}

TEST_F(ShellTest, TheKeptEventSystemRemovesTheOneASceneBrings) {
    Boot();
    runtime.Frame();  // the newcomer's destruction waits for the end of a frame
    const auto systems = Engine::FindObjectsOfType<Engine::UI::EventSystem>();
    ASSERT_EQ(systems.size(), 1u);
    // One system left is not enough: the name and the scene show that the survivor is the kept one
    // and not the newcomer.
    EXPECT_EQ(systems[0]->gameObject().name(), "EventSystem");
    EXPECT_EQ(&systems[0]->gameObject().scene(), &runtime.scenes().persistentScene());
}

TEST_F(ShellTest, LoadingScreenFadesOverHalfItsMinimalDurationAndIsDestroyedAfterItsFadeOut) {
    runtime.scenes().LoadScene(Content::kBootSceneName);
    runtime.RunFor(0.3);
    // A weak reference, so the last check can tell that the screen was really destroyed and not
    // merely dropped by the UI.
    const Engine::WeakRef<GameTemplate::UI::ScreenController> loading = ui().loadingScreenController();
    auto& background = *loading->GetComponent<Engine::UI::Image>();
    // 0.3 s of a 0.5 s fade gives 0.6. The scene load has not begun at this point, so the old
    // scene is not swapped while it can still be seen.
    EXPECT_NEAR(background.color().a, 0.6f, 1e-4f) << "linear fade-in over 0.5 s";
    EXPECT_TRUE(loads.empty());

    while (states().IsInTransition()) runtime.Frame();  // the fade-out's first step runs in this frame
    // One 0.1 s step already ran in the loop's last frame, so 0.4 s have passed and alpha is 1 -
    // 0.4 / 0.5 = 0.2. The next frame completes the 0.5 s.
    runtime.RunFor(0.3);
    EXPECT_EQ(ui().loadingScreenController(), loading.get()) << "still fading out";
    EXPECT_NEAR(background.color().a, 0.2f, 1e-4f);
    runtime.Frame();
    EXPECT_EQ(ui().loadingScreenController(), nullptr);
    EXPECT_FALSE(loading) << "destroyed at the end of the frame its fade-out finished";
}

struct BadState {
    ApplicationState state;
    // The text expected in the error message; a value without an enumerator appears there as its
    // number.
    const char* name;
    friend void PrintTo(const BadState& c, std::ostream* os) { *os << c.name; }
};

// ShellTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class UnknownStateTest : public ShellTest, public ::testing::WithParamInterface<BadState> {};

TEST_P(UnknownStateTest, IsLoggedAndEndsInTheMainMenu) {
    Boot();
    const Engine::ScopedLogCapture log;
    states().NavigateToApplicationState(GetParam().state);
    Settle();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::string("Navigating to a ") + GetParam().name +
                                                          " state has failed. Returning to the main menu."));
    EXPECT_EQ(runtime.scenes().activeScene().name(), "MainMenuScene");
    EXPECT_NE(dynamic_cast<MainMenuScreenController*>(ui().topScreen()), nullptr);
    EXPECT_EQ(ui().screenCount(), 1u);
    // State and screen differ after a failed navigation: a request for 7 leaves 7 as the current
    // state while the main menu is shown, so the state alone does not tell which screen is up.
    EXPECT_EQ(states().currentApplicationState(), GetParam().state) << "the requested value is recorded";
}

INSTANTIATE_TEST_SUITE_P(States, UnknownStateTest,
                         ::testing::Values(BadState{ApplicationState::None, "None"},
                                           BadState{ApplicationState::Undefined, "Undefined"},
                                           BadState{static_cast<ApplicationState>(7), "7"}));

// Requests made while a navigation runs: `second` comes one frame after
// `first` (while the loading screen fades in) or, with `afterLoad`, one frame
// after the first scene has loaded (while it fades out).
struct OverlapCase {
    const char* description;
    ApplicationState first;
    // Sent one after another with no frame between them, so a later request can replace an earlier
    // one before it starts.
    std::vector<ApplicationState> later;
    bool afterLoad;
    // Scene names in load order; a repeated name means a second load.
    std::vector<std::string> expectedLoads;
    ApplicationState expectedState;
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.description; }
};

class OverlappingNavigationTest : public ShellTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingNavigationTest, RunsOneAtATimeWithTheLatestRequestLast) {
    const OverlapCase& c = GetParam();
    Boot();
    // Booting loads a scene of its own, which would otherwise stand at the head of the list.
    loads.clear();
    size_t mostLoadingScreens = 0;
    // Counts the loading screens after each frame, since two that overlap for a moment would not
    // be visible at the end.
    const auto frame = [&] {
        runtime.Frame();
        mostLoadingScreens = std::max(mostLoadingScreens, Engine::FindObjectsOfType<LoadingScreenController>().size());
    };
    states().NavigateToApplicationState(c.first);
    frame();
    // The transition flag drops as the fade-out starts, so one more frame lands inside the
    // fade-out.
    if (c.afterLoad) {
        while (states().IsInTransition()) frame();
        frame();
    }
    for (const ApplicationState request : c.later) states().NavigateToApplicationState(request);
    // Both conditions are needed, because the loading screen outlives the transition flag. The
    // limit of 100 frames turns a navigation that hangs into failed checks instead of an endless
    // test.
    for (int i = 0; i < 100 && (states().IsInTransition() || ui().loadingScreenController() != nullptr); ++i) frame();

    EXPECT_EQ(loads, c.expectedLoads) << c.description;
    EXPECT_EQ(states().currentApplicationState(), c.expectedState) << c.description;
    // Exactly one: zero would mean that no loading screen was seen, two that navigations
    // overlapped.
    EXPECT_EQ(mostLoadingScreens, 1u) << c.description;
    EXPECT_EQ(ui().loadingScreenController(), nullptr) << c.description;
    EXPECT_EQ(ui().screenCount(), 1u) << c.description;
}

// In the third case the last request equals the running navigation, so it also cancels the waiting
// PlayingGame and one load remains. In the fourth the same state is asked for after its load,
// which counts as a new request and loads the scene again.
INSTANTIATE_TEST_SUITE_P(
    Requests, OverlappingNavigationTest,
    ::testing::Values(
        OverlapCase{"another state waits for the running navigation", ApplicationState::MainMenu,
                    {ApplicationState::PlayingGame}, false, {"MainMenuScene", "GamePlayScene"},
                    ApplicationState::PlayingGame},
        OverlapCase{"the state being loaded is already answered", ApplicationState::PlayingGame,
                    {ApplicationState::PlayingGame}, false, {"GamePlayScene"}, ApplicationState::PlayingGame},
        OverlapCase{"the latest request wins", ApplicationState::MainMenu,
                    {ApplicationState::PlayingGame, ApplicationState::MainMenu}, false, {"MainMenuScene"},
                    ApplicationState::MainMenu},
        OverlapCase{"a request during the fade-out starts after it", ApplicationState::MainMenu,
                    {ApplicationState::MainMenu}, true, {"MainMenuScene", "MainMenuScene"},
                    ApplicationState::MainMenu}));

}  // namespace
