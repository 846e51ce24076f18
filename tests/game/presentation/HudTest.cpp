/*
 * Tests the on-screen readouts: health bars over units, the kill counter, the time scale slider,
 * the frame rate and the enemy counts. For the bars, a HudTarget on a unit makes the manager take
 * a bar from a pool, and the tests find the bars in use as the pool's active children. The other
 * readouts write into text labels, which are compared as strings. Many checks run straight after a
 * call and others after a frame, and that difference is part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/RunSummary.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/EventBus.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/presentation/hud/DiedEnemiesCounter.h"
#include "game/presentation/hud/EnemiesCounterLayers.h"
#include "game/presentation/hud/FPSCounter.h"
#include "game/presentation/hud/HudHp.h"
#include "game/presentation/hud/HudTarget.h"
#include "game/presentation/hud/HudTransform.h"
#include "game/presentation/hud/HudsManager.h"
#include "game/presentation/hud/TimeScaleSlider.h"
#include "game/records/UnitDied.h"
#include "tests/game/enemies/EnemiesFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using GameTemplate::Gameplay::HudTarget;
using GameTemplate::Gameplay::HudTargetDef;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;
using GameTemplate::Gameplay::UnitBehaviour;
using GameTemplate::Gameplay::UI::BotsHUD::HudHp;
using GameTemplate::Gameplay::UI::BotsHUD::HudsManager;
using GameTemplate::Scripts::GameData::UnitType;

// A scene with a camera of half height 12 at the origin on the 1080 x 2340
// screen (97.5 pixels a unit) and a bar pool whose bars carry a slider.
class HudsTest : public GameCoreTesting::GameCoreTest {
protected:
    // The camera shows 24 units over 2340 pixels, which gives the 97.5 pixels a unit used in the
    // position checks. The pool has to exist before the manager, whose definition holds a pointer
    // to it.
    HudsTest() {
        Engine::Render::Screen::Simulate(Engine::Render::ScreenMetrics{1080, 2340, 420.0f, std::nullopt});
        scene().CreateGameObject("Main Camera").AddComponent<Engine::Render::Camera>().orthographicSize(12.0f);
        auto bar = std::make_shared<const Engine::Prefab>("HpBar", [](GameObject& root) {
            root.AddComponent<GameTemplate::Scripts::Gameplay::UI::HudTransform>();
            // The slider sits on a child object, so it can be switched off while the bar itself
            // stays active.
            GameObject& sliderObject = root.scene().CreateGameObject("HpSlider", &root.transform());
            root.AddComponent<HudHp>(GameTemplate::Gameplay::UI::BotsHUD::HudHpDef{
                &sliderObject.AddComponent<Engine::UI::Slider>()});
        });
        pool = &scene().CreateGameObject("HudPool").AddComponent<SceneObjectPool>(SceneObjectPoolDef{bar, 4, 10});
        manager = &scene().CreateGameObject("HudsManager").AddComponent<HudsManager>(
            GameTemplate::Gameplay::UI::BotsHUD::HudsManagerDef{pool});
        gameData = MakeGameData();
    }

    [[nodiscard]] Engine::Scene& scene() { return runtime.scenes().activeScene(); }

    // An enemy unit with a HUD target 40 pixels above it; active at once.
    UnitBehaviour& MakeEnemy(Vector3 position, float hp) {
        GameObject& enemy = scene().CreateGameObject("Enemy");
        enemy.transform().position(position);
        auto& unit = enemy.AddComponent<UnitBehaviour>();
        unit.Construct(*gameData, nullptr, nullptr, nullptr);
        unit.SetHp(hp);
        enemy.AddComponent<HudTarget>(HudTargetDef{40.0f});
        return unit;
    }

    // The bars handed out now.
    [[nodiscard]] std::vector<GameObject*> ShownBars() const {
        std::vector<GameObject*> bars;
        for (Engine::Transform* child : pool->transform().children()) {
            if (child->gameObject().activeSelf()) bars.push_back(&child->gameObject());
        }
        return bars;
    }

    [[nodiscard]] static Engine::UI::Slider& SliderOf(GameObject& bar) {
        // The argument true includes inactive objects. The test of a target without hit points
        // needs it, as it looks for a slider that is switched off.
        return *bar.GetComponentInChildren<Engine::UI::Slider>(true);
    }

    std::shared_ptr<GameCoreTesting::GameData> gameData;
    SceneObjectPool* pool = nullptr;
    HudsManager* manager = nullptr;
};

TEST_F(HudsTest, AnEnemyAtHalfHealthShowsHalfASliderInABarAboveIt) {
    UnitBehaviour& enemy = MakeEnemy({2.0f, 4.0f, -2.0f}, 100.0f);
    // 50 of 100 hit points are left, a slider value of 0.5.
    enemy.MakeDamage(50.0f, Engine::Vector2::zero());
    runtime.Frame();

    const std::vector<GameObject*> bars = ShownBars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(SliderOf(*bars[0]).value(), 0.5f);
    const Vector3 place = bars[0]->transform().position();
    // World 0 lies at the middle of the screen, pixel (540, 1170). The enemy at (2, 4) therefore
    // gets x = 540 + 195 = 735 and y = 1170 + 390 + 40 = 1600. Its depth of -2 must not reach the
    // bar, whose z stays 0.
    EXPECT_NEAR(place.x, 540.0f + 2.0f * 97.5f, 1e-2f);
    EXPECT_NEAR(place.y, 1170.0f + 4.0f * 97.5f + 40.0f, 1e-2f) << "raised by the target's offset";
    EXPECT_EQ(place.z, 0.0f);

    // The damage adds up: 25 of 100 hit points remain, so 0.25.
    enemy.MakeDamage(25.0f, Engine::Vector2::zero());
    runtime.Frame();
    EXPECT_FLOAT_EQ(SliderOf(*bars[0]).value(), 0.25f) << "the slider follows every frame";
}

TEST_F(HudsTest, AKilledEnemyLosesItsBarInTheSameFrameAndGetsOneAgainWhenItsPoolHandsItOut) {
    auto enemyTemplate = std::make_shared<const Engine::Prefab>("Enemy", [this](GameObject& root) {
        root.AddComponent<UnitBehaviour>().Construct(*gameData, nullptr, nullptr, nullptr);
        root.AddComponent<HudTarget>(HudTargetDef{30.0f});
    });
    auto& enemies = scene().CreateGameObject("EnemyPool").AddComponent<SceneObjectPool>(SceneObjectPoolDef{enemyTemplate});
    GameObject* enemy = enemies.GetItem();
    auto* unit = enemy->GetComponent<UnitBehaviour>();
    unit->SetHp(10.0f);
    // Tells the unit where to return on death; the check that it is inactive after the fatal hit
    // depends on this.
    unit->SetPool(&enemies);
    // A second, living enemy shows that a death takes away one bar and not all of them.
    GameObject* other = enemies.GetItem();
    other->GetComponent<UnitBehaviour>()->SetHp(20.0f);
    ASSERT_EQ(ShownBars().size(), 2u);

    // Exactly the 10 hit points it has. No frame runs before the checks below, so the unit and its
    // bar must both go back within this call.
    unit->MakeDamage(10.0f, Engine::Vector2::zero());
    ASSERT_FALSE(enemy->activeSelf()) << "back in its pool";
    EXPECT_EQ(ShownBars().size(), 1u) << "its bar went back at once";

    ASSERT_EQ(enemies.GetItem(), enemy);
    // The unit died with no hit points left and needs new ones, or its bar would not read full.
    unit->SetHp(10.0f);
    ASSERT_EQ(ShownBars().size(), 2u);
    runtime.Frame();
    // Both bars must read 1: 10 of 10 for the reused enemy and 20 of 20 for the other, so no value
    // is carried over from the earlier death.
    for (GameObject* bar : ShownBars()) EXPECT_FLOAT_EQ(SliderOf(*bar).value(), 1.0f);
}

TEST_F(HudsTest, RepeatedOrUnknownRecordsChangeNothingAndATargetWithoutHitPointsShowsNoSlider) {
    GameObject& marker = scene().CreateGameObject("Marker");
    auto& target = marker.AddComponent<HudTarget>();
    // Kept in a variable because the id is used again after the target has been destroyed.
    const int id = target.InstanceId();
    ASSERT_EQ(ShownBars().size(), 1u);
    EXPECT_FALSE(SliderOf(*ShownBars()[0]).gameObject().activeSelf()) << "no UnitBehaviour: nothing to show";

    manager->ShowHUD(id, &target, nullptr);
    EXPECT_EQ(ShownBars().size(), 1u) << "a second activation is ignored";
    manager->HideHUD(id + 1000);
    EXPECT_EQ(ShownBars().size(), 1u) << "an unknown id is ignored";

    Engine::Destroy(marker);
    // Destruction takes effect with the frame, and the bar is looked for after it.
    runtime.Frame();
    EXPECT_EQ(ShownBars().size(), 0u) << "a destroyed target loses its bar";
    manager->HideHUD(id);
    // Destroying the target already gave the bar back. A second return of the same bar would make
    // the idle count 2.
    EXPECT_EQ(pool->CountIdle(), 1) << "hidden once";
}

TEST_F(HudsTest, TenEnemyKillsAndThePlayersDeathCountTenAlsoInTheRunSummary) {
    GameObject& labelObject = scene().CreateGameObject("Counter");
    auto& label = labelObject.AddComponent<Engine::UI::Text>();
    labelObject.AddComponent<GameTemplate::Scripts::Gameplay::UI::DiedEnemiesCounter>(
        GameTemplate::Scripts::Gameplay::UI::DiedEnemiesCounterDef{&label});
    // The counter gets a frame to write its starting 0 into the label before the text is read.
    runtime.Frame();
    EXPECT_EQ(label.text(), "0");
    EXPECT_EQ(Engine::RunSummary::Get("kills"), 0.0);

    auto die = [](UnitType type) {
        auto record = QModules::EventsManager::MakeEvent<GameTemplate::Events::Gameplay::UnitDied>();
        record->UnitType(type);
        QModules::EventsManager::EventBus::singleton().Send(record);
    };
    for (int i = 0; i < 10; ++i) die(UnitType::Enemy);
    // The player's death goes through the same record, so the total stays at 10 only if the
    // counter looks at the unit type.
    die(UnitType::Player);
    EXPECT_EQ(label.text(), "10");
    EXPECT_EQ(Engine::RunSummary::Get("kills"), 10.0);

    // A new round's counter starts at 0; the run's total goes on.
    Engine::Destroy(labelObject);
    // Lets the old counter disappear before the next kill, so that the new one alone counts it and
    // the run's total goes from 10 to 11.
    runtime.Frame();
    // Made without a definition and so without a label; the count is read from Counter() instead.
    auto& next = scene().CreateGameObject("NextCounter").AddComponent<GameTemplate::Scripts::Gameplay::UI::DiedEnemiesCounter>();
    runtime.Frame();
    die(UnitType::Enemy);
    EXPECT_EQ(next.Counter(), 1);
    EXPECT_EQ(Engine::RunSummary::Get("kills"), 11.0);
}

class DebugReadoutsTest : public GameCoreTesting::GameCoreTest {
protected:
    Engine::UI::Text& MakeLabel() {
        return runtime.scenes().activeScene().CreateGameObject("Label").AddComponent<Engine::UI::Text>();
    }
};

TEST_F(DebugReadoutsTest, TheTimeScaleSliderRunsTheGameAtItsValueAndShowsTwoDecimals) {
    Engine::UI::Text& label = MakeLabel();
    auto& slider = runtime.scenes().activeScene().CreateGameObject("Slider").AddComponent<Engine::UI::Slider>();
    // Widens the range so that 1.257 and 2 both fit in it.
    slider.maxValue(3.0f);
    slider.gameObject().AddComponent<GameTemplate::Scripts::Utility::TimeScaleSlider>(
        GameTemplate::Scripts::Utility::TimeScaleSliderDef{&label, &slider});
    runtime.Frame();

    // No frame follows: the label and the clock must change within the setter. The label rounds
    // 1.257 to 1.26, while the clock gets the full value.
    slider.value(1.257f);
    EXPECT_EQ(label.text(), "Debug Time Scale = 1.26");
    EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 1.257f);
    slider.value(2.0f);
    EXPECT_EQ(label.text(), "Debug Time Scale = 2.00");

    Engine::Destroy(slider.gameObject());
    runtime.Frame();
    // With the slider destroyed, a scale set directly on the clock has to stay as it is.
    runtime.clock().timeScale(1.0f);
    EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 1.0f);
}

TEST_F(DebugReadoutsTest, ANewRoundsSliderShowsTheTimeScaleAnEarlierRoundSet) {
    // Set before the slider exists, as if left over from an earlier round.
    runtime.clock().timeScale(2.5f);
    Engine::UI::Text& label = MakeLabel();
    auto& slider = runtime.scenes().activeScene().CreateGameObject("Slider").AddComponent<Engine::UI::Slider>();
    slider.maxValue(3.0f);
    // Gives the slider a value that differs from the clock's without calling its listeners. On the
    // first frame the clock's 2.5 must go to the slider, not the slider's 1 to the clock.
    slider.SetValueWithoutNotify(1.0f);  // as the template is made
    slider.gameObject().AddComponent<GameTemplate::Scripts::Utility::TimeScaleSlider>(
        GameTemplate::Scripts::Utility::TimeScaleSliderDef{&label, &slider});
    runtime.Frame();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_EQ(label.text(), "Debug Time Scale = 2.50");
    EXPECT_FLOAT_EQ(runtime.clock().timeScale(), 2.5f);
}

TEST_F(DebugReadoutsTest, ThirtyOneFramesOverHalfASecondRead60Point8EvenWhilePaused) {
    Engine::UI::Text& label = MakeLabel();
    auto& counter = label.gameObject().AddComponent<GameTemplate::Scripts::Utility::FPSCounter>(
        GameTemplate::Scripts::Utility::FPSCounterDef{&label});
    // At scale 0 no game time passes, so the counter can reach its interval only by real frame
    // time.
    runtime.clock().timeScale(0.0f);
    // 31 such frames last 0.51 s, just over the half second interval, while 30 last about 0.494 s.
    // The reading is then 31 / 0.51, about 60.8.
    runtime.clock().frameStep(0.51 / 31.0);
    runtime.RunFrames(30);
    EXPECT_EQ(label.text(), "") << "0.5 s is not yet more than the interval";
    runtime.RunFrames(1);
    EXPECT_NEAR(counter.Fps(), 31.0f / 0.51f, 0.01f);
    EXPECT_EQ(label.text(), "60.8 FPS");
    // Five frames of 0.1 s reach 0.5 s, which must not yet trigger a reading. The sixth makes 0.6
    // s, and 6 / 0.6 gives 10.0. Frames or time left over from the first reading would change both
    // results.
    runtime.clock().frameStep(0.1);
    runtime.RunFrames(5);
    EXPECT_EQ(label.text(), "60.8 FPS") << "the count restarted: 0.5 s is not more than the interval";
    runtime.RunFrames(1);
    EXPECT_EQ(label.text(), "10.0 FPS");
}

class EnemiesCounterLayersTest : public GameCoreTesting::EnemiesTest {};

TEST_F(EnemiesCounterLayersTest, TheLabelsShowTheSpawnersCountsEveryFrame) {
    LoadRound(Engine::Json::object());
    std::array<Engine::UI::Text*, 4> labels{};
    Engine::Scene& scene = runtime.scenes().activeScene();
    // The reference to the pointer lets the loop fill the array itself. The order matters below:
    // the total first, then layers one to three.
    for (Engine::UI::Text*& label : labels) label = &scene.CreateGameObject("Label").AddComponent<Engine::UI::Text>();
    scene.CreateGameObject("Layers").AddComponent<GameTemplate::Scripts::Gameplay::UI::EnemiesCounterLayers>(
        GameTemplate::Scripts::Gameplay::UI::EnemiesCounterLayersDef{labels[0], labels[1], labels[2], labels[3]});
    (void)SpawnUntil([this] { return spawner->Counter() == 5; });
    // The labels are refreshed by the frame, so one has to run after the fifth enemy has spawned.
    runtime.Frame();

    EXPECT_EQ(labels[0]->text(), "All enemies = 5");
    // The split over the layers is not fixed here, so the expected text is built from the
    // spawner's own counts; the total is the one number known beforehand.
    EXPECT_EQ(labels[1]->text(), fmt::format("Enemies on 1st layer = {}", spawner->CounterFirstLayer()));
    EXPECT_EQ(labels[2]->text(), fmt::format("Enemies on 2nd layer = {}", spawner->CounterSecondLayer()));
    EXPECT_EQ(labels[3]->text(), fmt::format("Enemies on 3rd layer = {}", spawner->CounterThirdLayer()));
    // Cross-checks the total of 5 against the enemies recorded on the layers, independently of the
    // label texts.
    EXPECT_EQ(RecordedOnLayers(), 5);
}

}  // namespace
