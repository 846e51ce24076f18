#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/UnitsHandler.h"
#include "game/presentation/hud/PlayerHealthBar.h"
#include "game/records/PlayerHeartbeat.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using GameTemplate::Gameplay::UnitBehaviour;
using GameTemplate::Gameplay::UI::PlayerHealthBar;
using GameTemplate::Gameplay::UI::PlayerHealthBarDef;

// A player of 80 hit points and the HUD's bar with its number.
class PlayerHealthBarTest : public GameCoreTesting::GameCoreTest {
protected:
    PlayerHealthBarTest() {
        Engine::Scene& scene = runtime.scenes().activeScene();
        auto& units = scene.CreateGameObject("UnitsHandler")
                          .AddComponent<GameTemplate::Gameplay::UnitsHandler>(GameTemplate::Gameplay::UnitsHandlerDef{});
        Engine::GameObject& player = scene.CreateGameObject("Player");
        unit = &player.AddComponent<UnitBehaviour>(
            GameTemplate::Gameplay::UnitBehaviourDef{GameTemplate::Scripts::GameData::UnitType::Player});
        unit->Construct(*gameData, nullptr, nullptr, nullptr);
        unit->SetHp(80.0f);
        units.PlayerBehaviour(&player.AddComponent<GameTemplate::Gameplay::PlayerBehaviour>(
            GameTemplate::Gameplay::PlayerBehaviourDef{}));

        Engine::GameObject& hud = scene.CreateGameObject("PlayerHealth");
        Engine::GameObject& barObject = scene.CreateGameObject("Bar", &hud.transform());
        bar = &barObject.AddComponent<Engine::UI::Slider>();
        fill = &scene.CreateGameObject("Fill", &barObject.transform()).AddComponent<Engine::UI::Image>();
        number = &scene.CreateGameObject("Number", &barObject.transform()).AddComponent<Engine::UI::Text>();
        hud.AddComponent<PlayerHealthBar>(PlayerHealthBarDef{bar, number, fill}).Construct(&units);
        runtime.Frame();
    }

    std::shared_ptr<GameCoreTesting::GameData> gameData = MakeGameData();
    UnitBehaviour* unit = nullptr;
    Engine::UI::Slider* bar = nullptr;
    Engine::UI::Image* fill = nullptr;
    Engine::UI::Text* number = nullptr;
    GameCoreTesting::EventCounter<GameTemplate::Events::Gameplay::PlayerHeartbeat> beats;
};

TEST_F(PlayerHealthBarTest, TheBarShowsTheHitPointsAndItsNumberRoundsUp) {
    EXPECT_EQ(number->text(), "80 / 80");
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    unit->MakeDamage(39.5f, {});
    runtime.Frame();
    EXPECT_EQ(number->text(), "41 / 80") << "a living player never reads 0";
    EXPECT_FLOAT_EQ(bar->value(), 40.5f / 80.0f);
    EXPECT_EQ(beats.count, 0) << "half its hit points: a calm heart";
    EXPECT_EQ(bar->transform().localScale(), Engine::Vector3::one());
}

TEST_F(PlayerHealthBarTest, BelowAQuarterTheHeartBeatsAndTheBarPulsesUntilHealedOrPaused) {
    const Engine::Color healthy = fill->color();
    unit->MakeDamage(61.0f, {});
    runtime.Frame();
    EXPECT_EQ(beats.count, 1) << "at once";
    EXPECT_NE(fill->color(), healthy);
    EXPECT_GT(bar->transform().localScale().x, 1.0f) << "swollen with the beat";
    runtime.RunFor(0.5);
    EXPECT_EQ(bar->transform().localScale().x, 1.0f) << "and back";
    runtime.RunFor(1.1);
    EXPECT_EQ(beats.count, 3) << "every 0.75 s";

    Engine::Time::timeScale(0.0f);
    runtime.RunFor(2.0);
    EXPECT_EQ(beats.count, 3) << "still while the game stands";
    Engine::Time::timeScale(1.0f);

    unit->SetHp(unit->Hp() + 25.0f);  // a repair kit: 44 of 44
    runtime.RunFor(2.0);
    EXPECT_EQ(beats.count, 3);
    EXPECT_EQ(fill->color(), healthy);
}

}  // namespace
