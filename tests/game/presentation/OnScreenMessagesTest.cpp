/*
 * Plays the owner of two message lines and checks which one OnScreenMessages lets into view. The
 * fixture creates both lines disabled and hands them to the component with a minimum of 1.2 s; a
 * test then sets a text, enables the line, runs frames and looks. The enabled flag carries the
 * owner's wish, the alpha of the line's CanvasGroup the component's answer, and a line counts as
 * seen when both agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/presentation/hud/OnScreenMessages.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using GameTemplate::Scripts::Gameplay::UI::OnScreenMessages;
using GameTemplate::Scripts::Gameplay::UI::OnScreenMessagesDef;

class OnScreenMessagesTest : public GameCoreTesting::GameCoreTest {
protected:
    OnScreenMessagesTest() {
        victory = &Line("Victory");
        levelUp = &Line("LevelUp");
        runtime.scenes().activeScene().CreateGameObject("Messages").AddComponent<OnScreenMessages>(
            OnScreenMessagesDef{{victory, levelUp}, 1.2f});
        // Line adds no CanvasGroup, yet Seen dereferences one on an enabled line, so it has to
        // exist by the time a test shows something.
        runtime.Frame();
    }

    Engine::UI::Text& Line(const std::string& name) {
        auto& text = runtime.scenes().activeScene().CreateGameObject(name).AddComponent<Engine::UI::Text>();
        text.enabled(false);
        return text;
    }

    static void Show(Engine::UI::Text& line, const std::string& message) {
        line.text(message);
        line.enabled(true);
    }

    static bool Seen(const Engine::UI::Text& line) {
        return line.enabled() && line.GetComponent<Engine::UI::CanvasGroup>()->alpha() == 1.0f;
    }

    void PlaySeconds(float seconds) {
        // Rounds up so that at least the asked time passes: with a step of 0.02 s, 0.05 s is 2.5
        // steps and becomes 3 frames.
        const auto frames = static_cast<int>(std::ceil(seconds / runtime.clock().frameStep()));
        for (int i = 0; i < frames; ++i) runtime.Frame();
    }

    Engine::UI::Text* victory = nullptr;
    Engine::UI::Text* levelUp = nullptr;
};

TEST_F(OnScreenMessagesTest, ALaterMessageWaitsItsTurnAndTheOneInViewGivesWayAfterItsMinimum) {
    Show(*levelUp, "Level 2!");
    runtime.Frame();
    EXPECT_TRUE(Seen(*levelUp));

    Show(*victory, "Victory!");
    runtime.Frame();
    EXPECT_FALSE(Seen(*victory)) << "no overlap: it waits";
    EXPECT_TRUE(Seen(*levelUp));

    // Paused game: the turn still comes, it counts real time.
    runtime.clock().timeScale(0.0f);
    PlaySeconds(1.2f);
    EXPECT_TRUE(Seen(*victory));
    EXPECT_FALSE(Seen(*levelUp)) << "the level-up line gave way, though its owner still shows it";

    // This line was never disabled after it gave way, so the changed text alone makes it a new
    // message that queues again.
    Show(*levelUp, "Level 3!");
    runtime.Frame();
    EXPECT_FALSE(Seen(*levelUp)) << "a new message waits behind the one in view";
    victory->enabled(false);
    runtime.Frame();
    EXPECT_TRUE(Seen(*levelUp)) << "its turn comes when the one in view goes";
}

TEST_F(OnScreenMessagesTest, ANewTextOnTheLineInViewStaysInViewWhenNobodyWaits) {
    Show(*levelUp, "Level 2!");
    runtime.Frame();
    // Longer than the 1.2 s minimum, so the line could already be replaced if another one were
    // waiting.
    PlaySeconds(2.0f);
    Show(*levelUp, "Level 3!");
    runtime.Frame();
    EXPECT_TRUE(Seen(*levelUp));
    EXPECT_FALSE(Seen(*victory));
}

}  // namespace
