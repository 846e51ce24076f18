#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ui/LoadingScreenController.h"
#include "app/ui/MainMenuScreenController.h"
#include "engine/core/RunSummary.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerRecords.h"
#include "game/core/RoundSummary.h"
#include "tests/app/ShellFixture.h"
#include "tests/support/TempDir.h"

namespace {

using AppTesting::ApplicationState;
using GameTemplate::Gameplay::RoundSummary;
using GameTemplate::UI::LoadingScreenController;

class ResultsScreenTest : public AppTesting::ShellTest {
protected:
    ResultsScreenTest() : store(dir.Path()), currentStore(store) { Engine::RunSummary::Clear(); }
    ~ResultsScreenTest() override { Engine::RunSummary::Clear(); }

    // Ends a round of `kills` kills the way the round flow does, and asks
    // for the next one.
    void EndRound(bool won, int kills) {
        RoundSummary::RoundStarted(120.0f);
        Engine::RunSummary::Add("kills", kills);
        Engine::RunSummary::Set("level", 4);
        if (won) {
            RoundSummary::RoundWon();
        } else {
            RoundSummary::RoundLost();
        }
        states().NavigateToApplicationState(ApplicationState::PlayingGame);
    }

    [[nodiscard]] LoadingScreenController* results() {
        return dynamic_cast<LoadingScreenController*>(ui().loadingScreenController());
    }

    // The loading screen's labels by their objects' names.
    [[nodiscard]] std::map<std::string, std::string> Labels() {
        std::map<std::string, std::string> labels;
        for (auto* text : results()->gameObject().GetComponentsInChildren<Engine::UI::Text>()) {
            labels[text->gameObject().name()] = text->text();
        }
        return labels;
    }

    // Seconds from now until the next round's scene is built.
    double SecondsToNextRound() {
        const std::size_t before = loads.size();
        double seconds = 0.0;
        while (loads.size() == before && seconds < 10.0) {
            runtime.Frame();
            seconds += runtime.clock().frameStep();
        }
        return seconds;
    }

    Testing::TempDir dir;
    Engine::SettingsStore store;
    Engine::SettingsStore::ScopedCurrent currentStore;
};

TEST_F(ResultsScreenTest, TheResultsHoldTheirDurationWithTheRoundStandingStillAndTheNextRoundComesByItself) {
    Boot();
    EndRound(false, 7);
    runtime.Frame();
    ASSERT_NE(results(), nullptr);
    const auto labels = Labels();
    EXPECT_EQ(labels.at("Title"), "Defeat!");
    EXPECT_EQ(labels.at("Details"), "Time survived 00:00\nKills 7\nLevel 4");
    EXPECT_EQ(labels.at("NewRecords"), "") << "a first round beats nothing";
    EXPECT_EQ(labels.at("Hint"), "Tap or press a key to go on");
    EXPECT_TRUE(runtime.clock().gameTimeHeld()) << "the round it reports on stands still";

    // Fading in takes half of the plain loading screen's second, the rest of
    // the designer's 3 s hold the message.
    EXPECT_NEAR(SecondsToNextRound(), 2.5, 0.25);
    Settle();
    EXPECT_FALSE(runtime.clock().gameTimeHeld());

    EndRound(true, 12);
    runtime.Frame();
    EXPECT_EQ(Labels().at("Title"), "Victory!");
    EXPECT_EQ(Labels().at("Details"), "Time survived 02:00\nKills 12\nLevel 4");
    EXPECT_EQ(Labels().at("NewRecords"), "New best: 02:00\nNew best: 12 kills");
    Settle();
}

TEST_F(ResultsScreenTest, AKeyOrATapGoesOnOnceTheResultsAreShown) {
    Boot();
    auto& input = runtime.System<Engine::Input::InputSystem>();
    const std::map<std::string, std::function<void()>> presses{
        {"Space", [&] { input.SetKey(Engine::Input::Key::Space, true); }},
        {"a tap", [&] { input.PushPointer({0, Engine::Input::PointerPhase::Down, {300.0f, 900.0f}}); }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        EndRound(false, 3);
        // A press while the screen still fades in is not taken for a reading.
        runtime.Frame();
        press();
        runtime.Frame();
        input.SetKey(Engine::Input::Key::Space, false);
        runtime.RunFor(0.6);
        ASSERT_NE(results(), nullptr);
        EXPECT_TRUE(results()->holdingMessage());
        press();
        EXPECT_LE(SecondsToNextRound(), 0.3);
        input.SetKey(Engine::Input::Key::Space, false);
        Settle();
    }
}

TEST_F(ResultsScreenTest, TheMainMenuShowsTheRecords) {
    Boot();
    const auto menuTexts = [this] {
        states().NavigateToApplicationState(ApplicationState::MainMenu);
        Settle();
        std::string texts;
        for (auto* text : ui().topScreen()->gameObject().GetComponentsInChildren<Engine::UI::Text>()) {
            texts += text->text() + "|";
        }
        return texts;
    };
    EXPECT_NE(menuTexts().find("None yet: play a round!"), std::string::npos);

    EndRound(false, 9);
    Settle();
    const std::string texts = menuTexts();
    for (const char* expected : {"Best time|00:00|", "Most kills|9|", "Highest level|4|", "Victories|0|",
                                 "Rounds played|1|", "Total kills|9|"}) {
        EXPECT_NE(texts.find(expected), std::string::npos) << expected << " in " << texts;
    }
}

}  // namespace
