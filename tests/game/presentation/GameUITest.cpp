/*
 * Checks the finish popup's fallback and the session handler's link to the UI in a small
 * stand-alone scene. The fixture registers a builder for the gameplay scene, loads it and counts
 * scene loads, so a restart shows up as a second build.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/core/RestartButton.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/SessionHandler.h"

namespace {

using GameTemplate::Gameplay::RestartButton;
using GameTemplate::Gameplay::SessionHandler;
using GameTemplate::Gameplay::UI::GameUI;

class GameUITest : public ::testing::Test {
protected:
    GameUITest() {
        // Registered before the first load, so that the round built here already counts as 1 and a
        // restart makes 2.
        runtime.scenes().OnSceneLoaded([this](Engine::Scene&) { ++roundsBuilt; });
        runtime.scenes().RegisterScene("GamePlayScene", [](Engine::Scene& scene) {
            auto& button = scene.CreateGameObject("RestartButton").AddComponent<RestartButton>();
            Engine::GameObject& screen = scene.CreateGameObject("GamePlayScreen");
            screen.AddComponent<GameUI>().Construct(button);
            screen.AddComponent<SessionHandler>();
        });
        runtime.scenes().LoadScene("GamePlayScene");
        runtime.Frame();
    }

    Engine::Runtime runtime;
    int roundsBuilt = 0;
};

TEST_F(GameUITest, WithoutTheShellTheFinishPopupRestartsTheRoundTwoSecondsLater) {
    bool called = false;
    runtime.scenes().FindObjectOfType<GameUI>()->ShowFinishPopup(true, [&called](bool) { called = true; });
    // 1.9 s and then 2.1 s in all bracket the two second delay without depending on the exact
    // frame.
    runtime.RunFor(1.9);
    EXPECT_EQ(roundsBuilt, 1);
    runtime.RunFor(0.2);
    EXPECT_EQ(roundsBuilt, 2);
    EXPECT_FALSE(called) << "nothing is shown, so nothing answers";
}

TEST_F(GameUITest, TheSessionHandlerKeepsTheScenesGameUI) {
    EXPECT_EQ(runtime.scenes().FindObjectOfType<SessionHandler>()->gameUI(),
              runtime.scenes().FindObjectOfType<GameUI>());
}

}  // namespace
