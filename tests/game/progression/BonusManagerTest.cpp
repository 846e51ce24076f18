/*
 * Checks how collected pickups become levels, and how the bar, the label and the events follow.
 * Build sets the game data and loads a scene with the manager; tests then call the manager
 * directly, with no pickup objects, and let listeners record what it sends. A level-up completes
 * within the call that collects the last pickup, so it is read without running a frame, whereas
 * the bar is animated and needs time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/BonusManager.h"
#include "game/records/MachineGunEffectEvent.h"
#include "game/records/SkillChoosenEvent.h"
#include "game/records/WeaponLevelUp.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace {

using namespace ProgressionTesting;
using GameTemplate::Events::Gameplay::MachineGunEffectEvent;
using GameTemplate::Events::Gameplay::WeaponLevelUp;
using GameTemplate::Scripts::Gameplay::BonusManager;

class BonusManagerTest : public ProgressionTest {
protected:
    void Build(const Engine::Json& values = Engine::Json::object()) {
        // Comes before the load, so the values are in place when the manager is created.
        UseGameData(values);
        LoadScene([this](Engine::Scene& s) {
            bar = &s.CreateGameObject("Bar").AddComponent<Engine::UI::Image>();
            bar->type(Engine::UI::Image::Type::Filled);
            bar->fillAmount(0.0f);
            label = &s.CreateGameObject("Label").AddComponent<Engine::UI::Text>();
            manager = &s.CreateGameObject("BonusManager")
                           .AddComponent<BonusManager>(GameTemplate::Scripts::Gameplay::BonusManagerDef{bar, label});
        });
        runtime.Frame();
    }

    void Collect(int pickups) {
        for (int i = 0; i < pickups; ++i) manager->CollectBonus();
    }

    Engine::UI::Image* bar = nullptr;
    Engine::UI::Text* label = nullptr;
    BonusManager* manager = nullptr;
};

TEST_F(BonusManagerTest, EachLevelNeedsTheRequirementTimesTheFactorAndTheFactorNeverShrinksIt) {
    struct Case {
        float factor;
        std::vector<int> pickupsPerLevel;
    };
    // With a base of 10 and a factor of 1.5 the requirement runs 10, 15, 22.5, 33.75, 50.6, and a
    // level comes with the first whole pickup that reaches it: 10, 15, 23, 34, 51. A factor of 0.8
    // would make 8 out of 10, so the requirement stays at 10.
    for (const Case& c : {Case{1.5f, {10, 15, 23, 34, 51}}, Case{0.8f, {10, 10, 10}}}) {
        // A fresh scene, so the second case starts again at level 1 with nothing collected.
        Build();
        // As the experience-gain skill would write it.
        gameData->BonusExponentialFactor(c.factor);
        std::vector<int> levels;
        Heard<WeaponLevelUp> levelUps([&levels](WeaponLevelUp& record) { levels.push_back(record.LevelUp()); });
        int level = 1;
        for (const int needed : c.pickupsPerLevel) {
            // One pickup short must change nothing and the next must level up, which pins the
            // requirement from both sides.
            Collect(needed - 1);
            EXPECT_EQ(levelUps.count, level - 1) << "factor " << c.factor << ", level " << level;
            Collect(1);
            ++level;
            ASSERT_EQ(levelUps.count, level - 1) << "factor " << c.factor << ", level " << level;
            EXPECT_EQ(levels.back(), level);
        }
        EXPECT_EQ(label->text(), std::to_string(level));
        EXPECT_EQ(Engine::RunSummary::Get("level"), level);
    }
}

TEST_F(BonusManagerTest, AFullBarUpgradesTheMainGunBeforeItAnnouncesTheNewLevel) {
    Build({{"_baseBonusToFill", 2.0},
           {"_bulletSpeedIncrease", 2.0},
           {"_bulletDamageIncrease", 3.0},
           {"_fireCooldownDecrease", 0.5}});
    // Both listeners write into this one list, so it keeps the order of the two events. The label
    // text is noted while the second event is being handled, and still reads 1 then: the label
    // changes after the announcement.
    std::vector<std::string> order;
    Heard<MachineGunEffectEvent> upgrades([&order](MachineGunEffectEvent& record) {
        order.push_back("machine gun " + std::to_string(record.bulletSpeedIncrease) + " " +
                        std::to_string(record.bulletDamageIncrease) + " " +
                        std::to_string(record.fireCooldownDecrease));
    });
    Heard<WeaponLevelUp> levelUps([&order, this](WeaponLevelUp& record) {
        order.push_back("level " + std::to_string(record.LevelUp()) + ", label " + label->text());
    });
    EXPECT_EQ(label->text(), "1");

    Collect(2);
    EXPECT_EQ(order, (std::vector<std::string>{"machine gun 2.000000 3.000000 0.500000", "level 2, label 1"}));
    EXPECT_EQ(label->text(), "2");
    EXPECT_EQ(manager->currentBonusCount(), 0.0f);
    // The factor is not among the values passed to Build, so the default applies: 2 * 1.5 = 3.
    EXPECT_EQ(manager->bonusesToFill(), 3.0f);
}

TEST_F(BonusManagerTest, TheBarFillsOnUnscaledTimeAndAChosenSkillEmptiesItAtOnce) {
    Build({{"_baseBonusToFill", 4.0}});
    // Game time stands still from here on, so a bar that moves can only be using unscaled time.
    runtime.clock().timeScale(0.0f);
    // One of 4 pickups aims the bar at 0.25. It is on its way after 0.25 s and has arrived after
    // 0.55 s.
    Collect(1);
    runtime.RunFor(0.25);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    EXPECT_LT(bar->fillAmount(), 0.25f);
    runtime.RunFor(0.3);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);

    // These complete the four, so the bar keeps running towards full although the count has
    // already gone back to 0.
    Collect(3);
    runtime.RunFor(0.2);
    EXPECT_GT(bar->fillAmount(), 0.25f) << "running full";
    Send<GameTemplate::Events::Gameplay::SkillChoosenEvent>();
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // Long enough for the interrupted fill to have finished, so a fill that was reset but not
    // stopped would show up here.
    runtime.RunFor(0.5);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "the fill that was running does not come back";
}

}  // namespace
