/*
 * Runs whole gameplay rounds on the engine runtime and checks what ends one round and how the next
 * one begins. BuildRound composes the scene from a timer, a round handler, a restart button, the
 * pools and the installer, and it runs again whenever the scene is loaded, so a restart shows up
 * as a higher roundsBuilt. The tests push a round to its end from outside, by sending UnitDied or
 * by letting the countdown expire. They read the outcome from RunSummary and the stored victory
 * counter, which carry over from round to round.
 */
#include <memory>

#include "engine/core/RunSummary.h"
#include "engine/di/SceneContext.h"
#include "engine/ui/Text.h"
#include "game/installer/GamePlayInstaller.h"
#include "tests/game/GameplayServiceStandIns.h"
#include "game/core/GameRoundHandler.h"
#include "game/core/RestartButton.h"
#include "game/core/SessionSettings.h"
#include "game/core/Timer.h"
#include "game/records/UnitDied.h"
#include "tests/game/core/GameCoreFixture.h"

namespace {

using GameCoreTesting::GameCoreTest;
using GameTemplate::Events::Gameplay::UnitDied;
using GameTemplate::Gameplay::GamePlayInstaller;
using GameTemplate::Gameplay::GamePlayInstallerDef;
using GameTemplate::Gameplay::RestartButton;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;
using GameTemplate::Gameplay::SessionSettings;
using GameTemplate::Scripts::GameData::UnitType;

// Each pool of the installer and the identifier it is bound under.
const struct {
    // A pointer to member lets one table serve two loops: BuildRound fills the definition through
    // it, and the binding test looks up the same pool by id.
    SceneObjectPool* GamePlayInstallerDef::*field;
    const char* id;
} kPools[] = {
    {&GamePlayInstallerDef::bonusPool, "BonusPool"},
    {&GamePlayInstallerDef::enemyPool, "EnemyPool"},
    {&GamePlayInstallerDef::explosiveEnemyPool, "ExplosiveEnemyPool"},
    {&GamePlayInstallerDef::shootingEnemyPool, "ShootingEnemyPool"},
    {&GamePlayInstallerDef::shootingEnemyBossPool, "ShootingEnemyBossPool"},
    {&GamePlayInstallerDef::multipleEnemyPool, "MultipleEnemyPool"},
    {&GamePlayInstallerDef::explosionPool, "ExplosionPool"},
    {&GamePlayInstallerDef::lightingPool, "LightingPool"},
    {&GamePlayInstallerDef::laserPool, "LaserPool"},
    {&GamePlayInstallerDef::explosionFirePool, "ExplosionFirePool"},
    {&GamePlayInstallerDef::explosionSimplePool, "ExplosionSimplePool"},
    {&GamePlayInstallerDef::damageTextPool, "TextPool"},
    {&GamePlayInstallerDef::rocketPool, "RocketPool"},
    {&GamePlayInstallerDef::homingRocketPool, "HomingRocketPool"},
    {&GamePlayInstallerDef::homingRocketEffectPool, "HomingRocketEffectPool"},
    {&GamePlayInstallerDef::blackHolePool, "BlackHolePool"},
};

// The round as the gameplay scene composes it, without the content's looks.
class RoundFlowTest : public GameCoreTest {
protected:
    // Takes configuration values that replace the defaults. The game data has to exist before
    // LoadScene, because BuildRound hands it to the installer while the scene is being built.
    void LoadRound(const Engine::Json& values = Engine::Json::object()) {
        gameData = MakeGameData(values);
        // Registered ahead of the first load so that this load counts too: roundsBuilt is 1 after
        // LoadRound and 2 after one restart.
        runtime.scenes().OnSceneLoaded([this](Engine::Scene&) { ++roundsBuilt; });
        runtime.scenes().RegisterScene("GamePlayScene", [this](Engine::Scene& scene) { BuildRound(scene); });
        runtime.scenes().LoadScene("GamePlayScene");
    }

    void BuildRound(Engine::Scene& scene) {
        // The container() helper casts this injector back to SceneContext, so the type used here
        // and the cast there must change together.
        scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
        timerLabel = &scene.CreateGameObject("TimerLabel").AddComponent<Engine::UI::Text>();
        // The null pointer stands in the place of the victory label, so the won round below also
        // shows that a timer can win without one.
        scene.CreateGameObject("Timer").AddComponent<GameTemplate::Scripts::Utility::Timer>(
            GameTemplate::Scripts::Utility::TimerDef{timerLabel, nullptr});
        scene.CreateGameObject("GameRoundHandler").AddComponent<GameTemplate::Gameplay::GameRoundHandler>();
        scene.CreateGameObject("RestartButton").AddComponent<RestartButton>();
        GamePlayInstallerDef def;
        def.gameData = gameData;
        def.playerDamageEffect = &scene.CreateGameObject("PlayerDamageEffect");
        // Each pool's object is named after its identifier, which lets the binding test recognise
        // the pool by name. The definitions are empty, so these pools have no template to copy.
        for (const auto& pool : kPools) {
            def.*pool.field = &scene.CreateGameObject(pool.id).AddComponent<SceneObjectPool>(SceneObjectPoolDef{});
        }
        scene.CreateGameObject("GamePlayInstaller").AddComponent<GamePlayInstaller>(std::move(def));
        Tests::AddMissingGameplayServices(scene);
    }

    // Looks at the active scene on each call. A reference kept across a restart would belong to
    // the previous round's scene, so fetch it again after a reload.
    [[nodiscard]] Engine::Di::DiContainer& container() {
        return dynamic_cast<Engine::Di::SceneContext&>(*runtime.scenes().activeScene().injector()).container();
    }

    static void SendUnitDied(UnitType type) {
        auto died = QModules::EventsManager::MakeEvent<UnitDied>();
        died->UnitType(type);
        QModules::EventsManager::EventBus::singleton().Send(died);
    }

    // Shared by the rounds of a test: a restart builds the new scene around the same object, not
    // around a new copy.
    std::shared_ptr<GameCoreTesting::GameData> gameData;
    // Set anew by each BuildRound, so after a restart it points to the label of the newest round.
    Engine::UI::Text* timerLabel = nullptr;
    int roundsBuilt = 0;
};

TEST_F(RoundFlowTest, TheInstallerBindsTheConfigurationTheRestartControlAndEveryPoolByIdentifier) {
    // Registers and loads by hand instead of using LoadRound, because the data must be altered
    // between its creation and the load.
    gameData = MakeGameData();
    gameData->LaserDamage(40.0f);
    gameData->ChainLightningWeaponMaxHits(9);
    runtime.scenes().RegisterScene("GamePlayScene", [this](Engine::Scene& scene) { BuildRound(scene); });
    runtime.scenes().LoadScene("GamePlayScene");
    Engine::Di::DiContainer& bindings = container();

    EXPECT_EQ(&bindings.Resolve<GameCoreTesting::GameData>(), gameData.get());
    EXPECT_FLOAT_EQ(gameData->LaserDamage(), 15.0f) << "each round starts from the designer's values";
    EXPECT_EQ(gameData->ChainLightningWeaponMaxHitsDelta(), 0);
    EXPECT_EQ(bindings.Resolve<Engine::Haptics::HapticPreset>(), Engine::Haptics::HapticPreset::SoftImpact);
    EXPECT_EQ(&bindings.Resolve<RestartButton>(), runtime.scenes().FindObjectOfType<RestartButton>());
    EXPECT_EQ(bindings.Resolve<Engine::GameObject>("PlayerDamageEffect").name(), "PlayerDamageEffect");
    for (const auto& pool : kPools) {
        EXPECT_EQ(bindings.Resolve<SceneObjectPool>(pool.id).gameObject().name(), pool.id);
    }
}

TEST_F(RoundFlowTest, TheRoundHandlerSetsTheTargetFrameRate) {
    LoadRound({{"_targetFrameRate", 45}});
    EXPECT_EQ(runtime.clock().targetFrameRate(), 45);
}

TEST_F(RoundFlowTest, OnlyThePlayersFirstDeathEndsTheRoundAndTheNextStartsAtOnce) {
    LoadRound();
    runtime.Frame();
    for (int i = 0; i < 5; ++i) SendUnitDied(UnitType::Enemy);
    runtime.RunFrames(3);
    EXPECT_EQ(roundsBuilt, 1) << "enemy deaths never end the round";

    // Two deaths in one frame and a third one frame later still make one loss: roundsBuilt stops
    // at 2 and rounds_lost at 1.
    SendUnitDied(UnitType::Player);
    SendUnitDied(UnitType::Player);
    runtime.Frame();
    SendUnitDied(UnitType::Player);
    runtime.RunFrames(3);
    EXPECT_EQ(roundsBuilt, 2);
    EXPECT_EQ(Engine::RunSummary::Get("rounds_lost"), 1.0);
    EXPECT_EQ(Engine::RunSummary::Get("rounds_won"), 0.0);
    EXPECT_FALSE(store.HasKey(SessionSettings::kVictoryKey)) << "a lost round changes no counter";
    EXPECT_EQ(Engine::RunSummary::Get("countdown_start"), 120.0);
}

TEST_F(RoundFlowTest, AWonRoundIsCountedBeforeTheNextRoundStartsLonger) {
    LoadRound({{"_countdownTime", 2.0}});
    runtime.RunFor(2.1);
    EXPECT_EQ(SessionSettings::GetVictory(), 1);
    EXPECT_EQ(roundsBuilt, 1) << "the round goes on for 2 s after the victory";

    // About 1.1 s have passed since the victory after this run and about 2.1 s after the next, so
    // the two checks lie on either side of the 2 s delay.
    runtime.RunFor(1.0);
    EXPECT_EQ(roundsBuilt, 1);
    runtime.RunFor(1.0);
    EXPECT_EQ(roundsBuilt, 2);
    EXPECT_EQ(Engine::RunSummary::Get("rounds_won"), 1.0);
    // The configured 2 s plus 30 s for the one stored victory. The label already reads 31 because
    // part of the first second has passed and fractions are dropped.
    EXPECT_EQ(Engine::RunSummary::Get("countdown_start"), 32.0);
    EXPECT_EQ(timerLabel->text(), "Time = 00:31");

    SendUnitDied(UnitType::Player);
    runtime.RunFrames(3);
    EXPECT_EQ(roundsBuilt, 3);
    EXPECT_EQ(Engine::RunSummary::Get("countdown_start"), 32.0) << "a death keeps the counter";
}

}  // namespace
