#pragma once
// A round for the enemy tests: a scene composed by the gameplay installer
// with the five enemy pools (small test templates on the enemy layers), an
// enemies spawner between two walls, and an analytics module that starts at
// once (or fails to, on request).

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsModule.h"
#include "engine/core/Runtime.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "game/installer/GamePlayInstaller.h"
#include "tests/game/GameplayServiceStandIns.h"
#include "game/core/RestartButton.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ExplosiveEnemyBehaviour.h"
#include "game/enemies/IDepthLayered.h"
#include "game/enemies/MultipleEnemyBehaviour.h"
#include "game/core/units/IDamageable.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/presentation/ExplosionService.h"
#include "tests/game/core/GameCoreFixture.h"

namespace GameCoreTesting {

using GameTemplate::Gameplay::EnemiesSpawner;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;
using GameTemplate::Gameplay::UnitBehaviour;

// "EnemyLayer1" to "EnemyLayer3".
inline constexpr int kFirstEnemyLayer = 8;
inline constexpr int kPlayerLayer = 6;
// Where the boss template stays, whatever layer it is drawn on.
inline constexpr int kBossLayer = 10;
inline constexpr std::array<Engine::Color, 3> kLayerColors{Engine::Color::red(), Engine::Color::green(),
                                                           Engine::Color::blue()};

// Records the damage it takes and when (game time).
class DamageRecorder final : public Engine::Component, public GameTemplate::Gameplay::IDamageable {
public:
    void MakeDamage(float value, Engine::Vector2) override {
        values.push_back(value);
        times.push_back(Engine::Time::time());
    }
    [[nodiscard]] float GetHp() const override { return 100.0f; }

    std::vector<float> values;
    std::vector<float> times;
};

// Holds the depth layer the spawner gives it.
class LayerProbe final : public Engine::Component, public GameTemplate::Gameplay::IDepthLayered {
public:
    [[nodiscard]] int LayerIndex() const override { return layerIndex; }
    void LayerIndex(int value) override { layerIndex = value; }

    int layerIndex = 0;
};

class FakeAdvertisingIdentifier final : public QModules::Analytics::IAdvertisingIdentifier {
public:
    [[nodiscard]] bool isTrackingAllowed() const override { return true; }
    [[nodiscard]] Engine::Task<std::string> GetAsync() override { return Engine::FromResult(std::string("ad-id")); }
};

// A round enemy without gravity on the first enemy layer; `extras` adds the
// parts of its kind.
inline Engine::PrefabRef EnemyTemplate(std::string name, int layer = kFirstEnemyLayer,
                                       std::function<void(Engine::GameObject&)> extras = {}) {
    return std::make_shared<const Engine::Prefab>(std::move(name), [layer, extras](Engine::GameObject& root) {
        root.layer(layer);
        root.AddComponent<Engine::CircleCollider2D>(0.5f);
        root.AddComponent<Engine::Rigidbody2D>().gravityScale(0.0f);
        root.AddComponent<Engine::Render::SpriteRenderer>();
        root.AddComponent<UnitBehaviour>();
        root.AddComponent<GameTemplate::Gameplay::EnemyBehaviour>();
        root.AddComponent<LayerProbe>();
        if (extras) extras(root);
    });
}

class EnemiesTest : public GameCoreTest {
protected:
    EnemiesTest() {
        Engine::Resources::SetRoot(dir.Path() / "content");
        WriteAnalyticsSettings(true);
        QModules::Analytics::AnalyticsModule::Setup({.advertisingIdentifier = &identifier});
        for (int i = 0; i < 3; ++i) {
            Engine::LayerMask::SetLayerName(kFirstEnemyLayer + i, "EnemyLayer" + std::to_string(i + 1));
        }
    }
    ~EnemiesTest() override {
        QModules::Analytics::AnalyticsModule::Setup({});
        Engine::Resources::SetRoot({});
    }

    // Without a tracker for its session the module's start fails.
    void WriteAnalyticsSettings(bool startable) {
        const Engine::Json settings = {{"enableAmplitudeAndroid", false},
                                       {"enableFacebookAndroid", false},
                                       {"enableAdjustAndroid", false},
                                       {"trackers", startable ? Engine::Json::array({"AnalyticsModuleTracker"})
                                                              : Engine::Json::array()}};
        const std::filesystem::path file = Engine::Resources::FileOf("Analytics/Settings");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << settings.dump();
    }

    // Loads the round with GameData from `values` and runs its first frame,
    // in which the spawner starts; without borders the spawner makes no
    // bursts, and the test spawns by hand.
    void LoadRound(const Engine::Json& values, bool withBorders = false) {
        gameData = MakeGameData(values);
        runtime.scenes().RegisterScene("GamePlayScene",
                                       [this, withBorders](Engine::Scene& scene) { BuildRound(scene, withBorders); });
        runtime.scenes().LoadScene("GamePlayScene");
        spawner = Engine::FindObjectOfType<EnemiesSpawner>();
        runtime.Frame();
    }

    void BuildRound(Engine::Scene& scene, bool withBorders) {
        scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));
        GameTemplate::Gameplay::GamePlayInstallerDef def;
        def.gameData = gameData;
        def.enemyPool = &MakePool(scene, "EnemyPool", EnemyTemplate("Enemy"));
        def.explosiveEnemyPool = &MakePool(scene, "ExplosiveEnemyPool", EnemyTemplate("ExplosiveEnemy"));
        def.shootingEnemyPool = &MakePool(scene, "ShootingEnemyPool", EnemyTemplate("ShootingEnemy"));
        def.shootingEnemyBossPool = &MakePool(scene, "ShootingEnemyBossPool", EnemyTemplate("Boss", kBossLayer));
        def.multipleEnemyPool =
            &MakePool(scene, "MultipleEnemyPool", EnemyTemplate("MultipleEnemy", kFirstEnemyLayer, [](auto& root) {
                          root.template AddComponent<GameTemplate::Gameplay::MultipleEnemyBehaviour>();
                      }));
        // The effects of deaths and blasts, which show nothing here.
        def.explosionPool = &MakePool(scene, "ExplosionPool", nullptr);
        def.explosionSimplePool = &MakePool(scene, "ExplosionSimplePool", nullptr);
        def.explosionFirePool = &MakePool(scene, "ExplosionFirePool", nullptr);
        def.lightingPool = &MakePool(scene, "LightingPool", nullptr);
        def.laserPool = &MakePool(scene, "LaserPool", nullptr);
        def.homingRocketEffectPool = &MakePool(scene, "HomingRocketEffectPool", nullptr);
        scene.CreateGameObject("ExplosionService").AddComponent<GameTemplate::Scripts::Utility::ExplosionService>();
        scene.CreateGameObject("GamePlayInstaller").AddComponent<GameTemplate::Gameplay::GamePlayInstaller>(def);

        GameTemplate::Gameplay::EnemiesSpawnerDef spawnerDef;
        spawnerDef.enemyColors = kLayerColors;
        if (withBorders) {
            spawnerDef.leftBorder = &MakeWall(scene, -5.0f);
            spawnerDef.rightBorder = &MakeWall(scene, 5.0f);
        }
        Engine::GameObject& spawnerObject = scene.CreateGameObject("EnemiesSpawner");
        spawnerObject.transform().position({0.0f, 10.0f, 0.0f});
        spawnerObject.AddComponent<EnemiesSpawner>(spawnerDef);
        Tests::AddMissingGameplayServices(scene);
    }

    // Adds `T` to a new object of the round, injected like any of its parts.
    template <class T, class... Args>
    T& Add(Engine::Vector3 position, int layer, Args&&... args) {
        Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject("Object");
        object.layer(layer);
        object.transform().position(position);
        return object.AddComponent<T>(std::forward<Args>(args)...);
    }

    // Spawns until `done` holds (at most 1000 attempts); the enemies that came.
    std::vector<Engine::GameObject*> SpawnUntil(const std::function<bool()>& done, bool isSimpleEnemy = false) {
        std::vector<Engine::GameObject*> spawned;
        for (int i = 0; i < 1000 && !done(); ++i) {
            if (Engine::GameObject* enemy = spawner->SpawnEnemy({0.0f, 0.0f, 0.0f}, isSimpleEnemy)) {
                spawned.push_back(enemy);
            }
        }
        return spawned;
    }

    [[nodiscard]] int RecordedOnLayers() const {
        return spawner->CounterFirstLayer() + spawner->CounterSecondLayer() + spawner->CounterThirdLayer();
    }

    FakeAdvertisingIdentifier identifier;
    std::shared_ptr<GameData> gameData;
    EnemiesSpawner* spawner = nullptr;

private:
    static SceneObjectPool& MakePool(Engine::Scene& scene, const std::string& name, Engine::PrefabRef item) {
        return scene.CreateGameObject(name).AddComponent<SceneObjectPool>(SceneObjectPoolDef{std::move(item), 10, 100});
    }

    static Engine::Transform& MakeWall(Engine::Scene& scene, float x) {
        Engine::GameObject& wall = scene.CreateGameObject("Wall");
        wall.transform().position({x, 0.0f, 0.0f});
        return wall.transform();
    }
};

}  // namespace GameCoreTesting
