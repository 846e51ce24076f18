#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/ProgressionTemplates.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/LevelUpPopup.h"
#include "game/progression/PlayerSkillsSystem.h"
#include "game/progression/PopupPack.h"
#include "game/records/HpHealEffectEvent.h"
#include "game/records/LaserEffectEvent.h"
#include "game/records/LevelUpMessageEvent.h"
#include "game/records/SkillChoosenEvent.h"
#include "game/records/WeaponLevelUp.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/PressKey.h"

namespace {

using namespace ProgressionTesting;
using namespace GameTemplate::Scripts::LevelUp;
using namespace GameTemplate::Scripts::LevelUp::SkillEffectsData;
using GameTemplate::Events::Gameplay::LaserEffectEvent;
using GameTemplate::Events::Gameplay::LevelUpMessageEvent;
using GameTemplate::Events::Gameplay::SkillChoosenEvent;
using GameTemplate::Events::Gameplay::WeaponLevelUp;
using Skills = std::vector<std::shared_ptr<const SkillData>>;

// Hides the record's own type behind the pointer in SkillData. The skill type is passed separately
// and nothing here ties the two together, so a test can pair them wrongly.
template <class Data>
std::shared_ptr<const SkillData> MakeSkill(SkillType type, std::string name, Data data) {
    auto skill = std::make_shared<SkillData>();
    skill->skillName = std::move(name);
    skill->skillDescription = "test";
    skill->type = type;
    skill->skillEffectData = std::make_shared<Data>(std::move(data));
    return skill;
}

// Three skills, as many as the cards, so that every popup shows them all.
Skills ThreeSkills(bool laserCarriesTheWrongRecord = false) {
    LaserEffectData laser;
    laser.laserDamageIncrease = 5.0f;
    HpHealEffectData heal;
    heal.hpHealAmount = 10.0f;
    SpeedEffectData speed;
    speed.speedIncrease = 2.0f;
    // The wrong record is a Laser skill that carries speed data. Both branches have the same type
    // because MakeSkill returns the same pointer whatever data it stores.
    return {laserCarriesTheWrongRecord ? MakeSkill(SkillType::Laser, "Laser", speed)
                                       : MakeSkill(SkillType::Laser, "Laser", laser),
            MakeSkill(SkillType::HPHeal, "Heal", heal), MakeSkill(SkillType::Speed, "Speed", speed)};
}

// The content's level-up popup in a popup pack on a canvas, the skill
// system, an event system and a floating joystick.
class LevelUpChoiceTest : public ProgressionTest {
protected:
    void Build(Skills skills) {
        // The function owns the skills and copies them into the def when the scene is built. The
        // pack is created before the skill system, whose def takes the pointer to it.
        LoadScene([this, skills = std::move(skills)](Engine::Scene& s) {
            joystick = &s.CreateGameObject("Joystick").AddComponent<Engine::UI::FloatingJoystick>();
            s.CreateGameObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
            Engine::GameObject& canvas = s.CreateGameObject("PopupCanvas");
            canvas.AddComponent<Engine::UI::Canvas>();
            // The popup is filed under the name the tests later use to look it up, so both sides
            // take the same constant.
            pack = &canvas.AddComponent<PopupPack>(
                PopupPackDef{{{PlayerSkillsSystem::LevelUpPopupName, Content::ProgressionTemplates::LevelUpPopup()}}});
            system = &s.CreateGameObject("PlayerSkillsSystem")
                          .AddComponent<PlayerSkillsSystem>(PlayerSkillsSystemDef{skills, pack});
        });
        runtime.Frame();
    }

    // Levels up and waits for the popup's show animation.
    void LevelUp() {
        Send<WeaponLevelUp>([](WeaponLevelUp& record) { record.LevelUp(2); });
        // The event has set the time scale to 0 by now, but RunFor still advances unscaled time,
        // on which the popup appears.
        runtime.RunFor(0.35);
    }

    // Looks the popup up again on each call, as a later level-up opens a new one, and gives an
    // empty list when there is none. The cards belong to the popup, so the pointers are good no
    // longer than it is.
    [[nodiscard]] std::vector<SkillCard*> Cards() const {
        Engine::GameObject* popup = pack->Find(PlayerSkillsSystem::LevelUpPopupName);
        return popup != nullptr ? popup->GetComponent<LevelUpPopup>()->SkillCards() : std::vector<SkillCard*>{};
    }

    // Needs an open popup that shows this skill. With ThreeSkills that is certain, as the three
    // cards show them all; with a larger set the skill might not have been drawn.
    [[nodiscard]] SkillCard& Card(const std::string& name) const {
        const std::vector<SkillCard*> cards = Cards();
        const auto it =
            std::ranges::find_if(cards, [&name](SkillCard* c) { return c->skillData()->skillName == name; });
        EXPECT_NE(it, cards.end()) << name;
        return **it;
    }

    // The place of the card in the popup, counted from 0, found by comparing addresses.
    [[nodiscard]] int IndexOf(const std::string& name) const {
        const std::vector<SkillCard*> cards = Cards();
        return static_cast<int>(std::ranges::find(cards, &Card(name)) - cards.begin());
    }

    // A mouse click in the middle of the card, through the event system.
    void Click(SkillCard& card) {
        // Corners 0 and 2 are opposite each other, so their mean is the middle of the card.
        const auto corners = Engine::UI::RectTransform::Of(card.gameObject()).GetWorldCorners();
        const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        // Corners are measured from the bottom of the screen and pointer events from the top, so y
        // is turned over: on a screen 1000 high, 300 from the bottom becomes 700 from the top.
        const Engine::Vector2 pixel{centre.x, static_cast<float>(Engine::Render::Screen::height()) - centre.y};
        Engine::UI::EventSystem& events = *Engine::UI::EventSystem::current();
        // A click takes both phases on the same card. No frame runs in between or after, so the
        // choice has been handled when Click returns.
        events.ProcessPointerEvent({-1, Engine::Input::PointerPhase::Down, pixel});
        events.ProcessPointerEvent({-1, Engine::Input::PointerPhase::Up, pixel});
    }

    void Press(Engine::Input::Key key) { Testing::PressKey(runtime, key); }

    [[nodiscard]] int LevelOf(SkillType type) const {
        const auto it = system->SkillLevels().find(type);
        // A skill that was never chosen has no entry, which counts as level 0.
        return it == system->SkillLevels().end() ? 0 : it->second;
    }

    Engine::UI::FloatingJoystick* joystick = nullptr;
    PopupPack* pack = nullptr;
    PlayerSkillsSystem* system = nullptr;
};

TEST_F(LevelUpChoiceTest, ALevelUpPausesAndAClickedCardResumesAppliesItsEffectAndClosesThePopup) {
    Build(ThreeSkills());
    // A scale other than 1, so that restoring the old value can be told from setting it to 1.
    runtime.clock().timeScale(0.5f);
    float laserDamage = 0.0f;
    Heard<LaserEffectEvent> lasers(
        [&laserDamage](LaserEffectEvent& record) { laserDamage = record.laserDamageIncrease; });
    std::string message;
    Heard<LevelUpMessageEvent> messages([&message](LevelUpMessageEvent& record) { message = record.message; });

    LevelUp();
    EXPECT_EQ(runtime.clock().timeScale(), 0.0f);
    ASSERT_TRUE(pack->IsShown(PlayerSkillsSystem::LevelUpPopupName));
    EXPECT_EQ(Cards().size(), 3u);
    EXPECT_FALSE(joystick->gameObject().activeSelf()) << "the joystick hides under the cards";

    Click(Card("Laser"));
    EXPECT_EQ(runtime.clock().timeScale(), 0.5f) << "the time scale of before the level-up";
    EXPECT_EQ(LevelOf(SkillType::Laser), 1);
    EXPECT_EQ(lasers.count, 1);
    EXPECT_EQ(laserDamage, 5.0f);
    EXPECT_EQ(message, "Level Up!\nSkill: Laser - lvl. 1");
    // The popup stops counting as shown at once, but its object lives on through the closing
    // animation: Find gives null only after the wait below.
    EXPECT_FALSE(pack->IsShown(PlayerSkillsSystem::LevelUpPopupName));

    runtime.RunFor(0.35);
    EXPECT_EQ(pack->Find(PlayerSkillsSystem::LevelUpPopupName), nullptr);
    EXPECT_TRUE(joystick->gameObject().activeSelf()) << "back once the popup is gone";
}

TEST_F(LevelUpChoiceTest, EveryPopupShowsDifferentSkillsOfTheElevenAndTheKeyboardChooses) {
    Build(Content::ProgressionTemplates::Skills());
    ASSERT_EQ(system->AvailableSkills().size(), 11u);
    Heard<SkillChoosenEvent> choices;
    for (int round = 1; round <= 5; ++round) {
        LevelUp();
        // Holds addresses, so one skill on two cards would leave fewer than 3 entries.
        std::set<const SkillData*> shown;
        for (const SkillCard* card : Cards()) shown.insert(card->skillData());
        EXPECT_EQ(shown.size(), 3u) << "level-up " << round;
        // Chooses whichever card is selected when the popup opens; the draw does not matter, as
        // just the number of choices is checked.
        Press(Engine::Input::Key::Return);
        EXPECT_EQ(choices.count, round);
        runtime.RunFor(0.35);
    }
}

TEST_F(LevelUpChoiceTest, StarsShowTheLevelAPickWouldReach) {
    Build(ThreeSkills());
    const std::shared_ptr<const SkillData> laser = system->AvailableSkills()[0];
    {
        const Engine::ScopedLogCapture quiet;  // no popup is up to hide
        // Applied directly, without a popup, so that Laser, the first of ThreeSkills, stands at
        // level 3 before the cards appear.
        for (int i = 0; i < 3; ++i) system->ApplySkillEffect(*laser);
    }
    std::string message;
    Heard<LevelUpMessageEvent> messages([&message](LevelUpMessageEvent& record) { message = record.message; });

    LevelUp();
    std::vector<std::string> stars;
    const Engine::GameObject& card = Card("Laser").gameObject();
    for (const auto* star : card.GetComponentsInChildren<Engine::Render::Animator>()) {
        // The card's own animator plays its press.
        if (&star->gameObject() != &card) stars.emplace_back(star->currentState());
    }
    // At level 3 three stars are lit, the fourth blinks for the level this pick would bring, and
    // the fifth is off.
    EXPECT_EQ(stars, (std::vector<std::string>{SkillCard::kStarActive, SkillCard::kStarActive, SkillCard::kStarActive,
                                               SkillCard::kStarBlink, SkillCard::kStarDisabled}));

    // The selection starts on the first card, so the card's index is the number of steps down:
    // none for the first, two for the third.
    for (int i = 0; i < IndexOf("Laser"); ++i) Press(Engine::Input::Key::Down);
    Press(Engine::Input::Key::Space);
    EXPECT_EQ(message, "Level Up!\nSkill: Laser - lvl. 4");
}

TEST_F(LevelUpChoiceTest, ASkillWithTheWrongEffectRecordCountsItsLevelButSendsNothing) {
    Build(ThreeSkills(true));
    Heard<LaserEffectEvent> lasers;
    Heard<LevelUpMessageEvent> messages;
    LevelUp();
    // Capturing starts after the popup is up, so the lines it holds come from the choice itself.
    const Engine::ScopedLogCapture log;
    Card("Laser").OnSkillChosen();
    EXPECT_EQ(LevelOf(SkillType::Laser), 1);
    EXPECT_EQ(lasers.count, 0);
    EXPECT_EQ(messages.count, 0);
    EXPECT_FALSE(log.Lines().empty()) << "the failure is logged";
    // The game must resume even though no effect could be sent, or a faulty skill would leave it
    // paused.
    EXPECT_EQ(runtime.clock().timeScale(), 1.0f);
}

TEST_F(LevelUpChoiceTest, OnceACardIsChosenThePopupChoosesNothingMore) {
    Build(ThreeSkills());
    // Adds a timer as a further source of a second choice, beside the other card and the key.
    AutoPick::enabled(true);
    Heard<SkillChoosenEvent> choices;
    LevelUp();
    const std::vector<SkillCard*> cards = Cards();
    cards[0]->OnSkillChosen();
    // The pointer is still good, because the popup outlives the first choice by its closing
    // animation.
    cards[1]->OnSkillChosen();
    Press(Engine::Input::Key::Return);
    // Longer than the half second after which the auto pick would choose.
    runtime.RunFor(1.0);
    EXPECT_EQ(choices.count, 1);
    // Which skill lies on the first card is left open, so the levels are added up: a sum of 1
    // means that a single pick was counted.
    EXPECT_EQ(LevelOf(SkillType::Laser) + LevelOf(SkillType::HPHeal) + LevelOf(SkillType::Speed), 1);
}

TEST_F(LevelUpChoiceTest, WithAutoPickThePopupChoosesByItselfAfterHalfASecondOfUnscaledTime) {
    Build(ThreeSkills());
    AutoPick::enabled(true);
    Heard<SkillChoosenEvent> choices;
    // Sent without the LevelUp helper, whose wait of 0.35 s would use up most of the half second.
    // The checks fall at 0.4 s, before the pick, and at 0.6 s, after it.
    Send<WeaponLevelUp>();
    runtime.RunFor(0.4);
    EXPECT_EQ(choices.count, 0);
    EXPECT_EQ(runtime.clock().timeScale(), 0.0f);
    runtime.RunFor(0.2);
    EXPECT_EQ(choices.count, 1);
    EXPECT_EQ(runtime.clock().timeScale(), 1.0f);
    EXPECT_EQ(Engine::RunSummary::Get("skills"), 1.0);
}

TEST_F(LevelUpChoiceTest, WithoutADelayTheAutoPickChoosesOnThePopupsFirstFrame) {
    Build(ThreeSkills());
    AutoPick::enabled(true);
    AutoPick::delay(0.0f);
    Heard<SkillChoosenEvent> choices;
    Send<WeaponLevelUp>();
    // Far shorter than the 0.35 s allowed for the show animation, so the pick does not wait for
    // the cards to finish appearing.
    runtime.RunFrames(2);
    EXPECT_EQ(choices.count, 1);
    EXPECT_EQ(runtime.clock().timeScale(), 1.0f);
}

TEST_F(LevelUpChoiceTest, ThePauseNeverOutlivesTheChoice) {
    Build(ThreeSkills());
    runtime.clock().timeScale(0.5f);
    Heard<SkillChoosenEvent> choices;
    Send<WeaponLevelUp>();
    // The clock already stands at 0 when this one arrives. Saving the scale again would store that
    // 0, and the choice would then resume into a standstill.
    Send<WeaponLevelUp>();
    runtime.RunFor(0.35);
    Cards()[0]->OnSkillChosen();
    EXPECT_EQ(runtime.clock().timeScale(), 0.5f) << "a second level-up during the choice keeps the first time scale";

    // Too short for the closing animation, so the old popup is still there when the next level-up
    // opens its own.
    runtime.RunFor(0.1);
    LevelUp();
    EXPECT_EQ(Cards().size(), 3u) << "a level-up while the last popup closes opens a new one";
    // By now 0.45 s have passed since the choice, so the old popup is gone. Its going must not
    // bring the joystick back under the new cards.
    EXPECT_FALSE(joystick->gameObject().activeSelf()) << "the closed popup leaves the joystick to the open one";

    runtime.scenes().RegisterScene("Elsewhere", [](Engine::Scene&) {});
    // The load takes the popup away with its choice still open. The clock belongs to the runtime
    // and not to the scene, so a pause that is not undone on the way out would carry over into the
    // next scene.
    runtime.scenes().LoadScene("Elsewhere");
    EXPECT_EQ(runtime.clock().timeScale(), 0.5f) << "leaving the scene mid-choice resumes the game";
}

}  // namespace
