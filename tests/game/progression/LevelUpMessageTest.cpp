/*
 * Checks how a level-up message is shown and hidden, whether the content's skills line up with
 * their types and can apply their effects, and what the slow motion command does to the clock. The
 * message test loads a scene and then talks to it only through records sent on the shared bus; the
 * other two need no scene and call the content or the command directly.
 */
#include <gtest/gtest.h>

#include "content/ProgressionTemplates.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelUp.h"
#include "game/progression/SkillEffects.h"
#include "game/progression/SlowMotionCommand.h"
#include "game/records/LevelUpMessageEvent.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using namespace ProgressionTesting;
using GameTemplate::Events::Gameplay::LevelUpMessageEvent;

TEST_F(ProgressionTest, TheMessageLineHidesWhenItsFirstTimerRunsOut) {
    Engine::UI::Text* text = nullptr;
    LoadScene([&text](Engine::Scene& s) {
        Engine::GameObject& line = s.CreateGameObject("LevelUpMessage");
        text = &line.AddComponent<Engine::UI::Text>();
        line.AddComponent<GameTemplate::Scripts::Gameplay::LevelUp>(GameTemplate::Scripts::Gameplay::LevelUpDef{text});
    });
    runtime.Frame();
    EXPECT_FALSE(text->enabled());

    Send<LevelUpMessageEvent>([](LevelUpMessageEvent& record) { record.message = "first"; });
    EXPECT_TRUE(text->enabled());
    EXPECT_EQ(text->text(), "first");
    runtime.RunFor(1.5);
    Send<LevelUpMessageEvent>([](LevelUpMessageEvent& record) { record.message = "second"; });
    EXPECT_EQ(text->text(), "second");
    // The clock now reads 1.5 + 0.9 = 2.4 s after the first message, and the next 0.2 s takes it
    // to 2.6. A timer restarted by the second message would keep the line visible until 4.0 s, so
    // the last check fails if messages begin to extend each other.
    runtime.RunFor(0.9);
    EXPECT_TRUE(text->enabled());
    runtime.RunFor(0.2);
    EXPECT_FALSE(text->enabled()) << "2.5 s after the first message";
}

TEST_F(ProgressionTest, TheContentOffersOneSkillOfEachTypeWhoseEffectFitsIt) {
    const auto skills = Content::ProgressionTemplates::Skills();
    ASSERT_EQ(skills.size(), 11u);
    for (size_t i = 0; i < skills.size(); ++i) {
        const auto& skill = *skills[i];
        // Position i must hold type number i, so the eleven entries cover 0 to 10 with no gap or
        // duplicate; reordering the content breaks this.
        EXPECT_EQ(static_cast<size_t>(skill.type), i);
        EXPECT_FALSE(skill.skillName.empty());
        EXPECT_FALSE(skill.skillDescription.empty());
        EXPECT_NE(skill.skillImage, nullptr);
        EXPECT_NO_THROW(GameTemplate::Scripts::LevelUp::SkillEffects::MakeStrategy(skill.type)->ApplyEffect(skill))
            << skill.skillName;
    }
}

TEST_F(ProgressionTest, SlowMotionHalvesTheGamesSpeed) {
    GameTemplate::Scripts::LevelUp::Commands::SlowMotionCommand().Execute();
    EXPECT_EQ(runtime.clock().timeScale(), 0.5f);
}

}  // namespace
