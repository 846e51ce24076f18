#include "content/GamePlayScene.h"

#include <memory>
#include <string>

#include "engine/di/SceneContext.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlayInstaller.h"
#include "game/core/GameRoundHandler.h"
#include "game/core/RestartButton.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/Timer.h"
#include "game/core/data/GameDataLoader.h"

namespace Content {
namespace {

using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;

// The interface is laid out for a 1080 x 2340 portrait screen.
constexpr Engine::Vector2 kReferenceResolution{1080.0f, 2340.0f};
constexpr float kCameraHalfHeight = 12.0f;

Engine::UI::Canvas& MakeCanvas(Engine::Scene& scene) {
    Engine::GameObject& object = scene.CreateGameObject("GameplayCanvas");
    auto& scaler = object.AddComponent<Engine::UI::CanvasScaler>();
    scaler.uiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.referenceResolution(kReferenceResolution);
    scaler.matchWidthOrHeight(0.5f);
    return object.AddComponent<Engine::UI::Canvas>();
}

Engine::UI::RectTransform& MakeRect(Engine::Scene& scene, const std::string& name, Engine::UI::Canvas& canvas) {
    Engine::GameObject& object = scene.CreateGameObject(name, &canvas.transform());
    return Engine::UI::RectTransform::Of(object);
}

Engine::UI::Text& MakeLabel(Engine::Scene& scene, const std::string& name, Engine::UI::Canvas& canvas,
                            Engine::Vector2 anchor, Engine::Vector2 offset, int fontSize) {
    Engine::UI::RectTransform& rect = MakeRect(scene, name, canvas);
    rect.anchorMin(anchor);
    rect.anchorMax(anchor);
    rect.sizeDelta({900.0f, 140.0f});
    rect.anchoredPosition(offset);
    auto& label = rect.gameObject().AddComponent<Engine::UI::Text>();
    label.fontSize(fontSize);
    label.bold(true);
    label.alignment(Engine::UI::TextAnchor::MiddleCenter);
    label.raycastTarget(false);
    return label;
}

// Shown by the player's unit while it is hurt: a red veil over the screen.
Engine::GameObject& MakePlayerDamageEffect(Engine::Scene& scene, Engine::UI::Canvas& canvas) {
    Engine::UI::RectTransform& rect = MakeRect(scene, "PlayerDamageEffect", canvas);
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
    rect.sizeDelta({0.0f, 0.0f});
    auto& veil = rect.gameObject().AddComponent<Engine::UI::Image>();
    veil.color({0.85f, 0.05f, 0.05f, 0.3f});
    veil.raycastTarget(false);
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// Until the objects of each pool exist, its template is an empty object
// named after what it will hold.
SceneObjectPool* MakePool(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                          const std::string& itemName, int capacity, int maxSize) {
    Engine::GameObject& object = scene.CreateGameObject(name, &parent);
    auto itemTemplate = std::make_shared<const Engine::Prefab>(itemName, [](Engine::GameObject&) {});
    return &object.AddComponent<SceneObjectPool>(SceneObjectPoolDef{std::move(itemTemplate), capacity, maxSize});
}

}  // namespace

void BuildGamePlayScene(Engine::Scene& scene) {
    // First, so that an unusable asset stops the build before any object exists.
    GameTemplate::Gameplay::GamePlayInstallerDef installer;
    installer.gameData = std::make_shared<GameTemplate::Scripts::GameData::GameData>(
        GameTemplate::Scripts::GameData::GameDataLoader::Load());

    scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));

    Engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.AddComponent<Engine::Render::Camera>().orthographicSize(kCameraHalfHeight);

    Engine::UI::Canvas& canvas = MakeCanvas(scene);
    Engine::GameObject& playerDamageEffect = MakePlayerDamageEffect(scene, canvas);
    Engine::UI::Text& timerLabel = MakeLabel(scene, "TimerLabel", canvas, {0.5f, 1.0f}, {0.0f, -140.0f}, 64);
    Engine::UI::Text& victoryLabel = MakeLabel(scene, "VictoryLabel", canvas, {0.5f, 0.5f}, {0.0f, 200.0f}, 110);
    victoryLabel.color({1.0f, 0.85f, 0.2f, 1.0f});

    scene.CreateGameObject("Timer").AddComponent<GameTemplate::Scripts::Utility::Timer>(
        GameTemplate::Scripts::Utility::TimerDef{&timerLabel, &victoryLabel});
    scene.CreateGameObject("GameRoundHandler").AddComponent<GameTemplate::Gameplay::GameRoundHandler>();
    scene.CreateGameObject("RestartButton").AddComponent<GameTemplate::Gameplay::RestartButton>();

    Engine::Transform& pools = scene.CreateGameObject("Pools").transform();
    installer.playerDamageEffect = &playerDamageEffect;
    installer.multipleEnemyPool = MakePool(scene, pools, "MultipleEnemyPool", "MultipleEnemy", 20, 100);
    installer.bonusPool = MakePool(scene, pools, "BonusPool", "Bonus", 50, 300);
    installer.enemyPool = MakePool(scene, pools, "EnemyPool", "Enemy", 100, 400);
    installer.explosiveEnemyPool = MakePool(scene, pools, "ExplosiveEnemyPool", "ExplosiveEnemy", 20, 100);
    installer.shootingEnemyPool = MakePool(scene, pools, "ShootingEnemyPool", "ShootingEnemy", 20, 100);
    installer.shootingEnemyBossPool = MakePool(scene, pools, "ShootingEnemyBossPool", "ShootingEnemyBoss", 2, 10);
    installer.explosionPool = MakePool(scene, pools, "ExplosionPool", "Explosion", 20, 100);
    installer.lightingPool = MakePool(scene, pools, "LightingPool", "Lighting", 20, 100);
    installer.laserPool = MakePool(scene, pools, "LaserPool", "Laser", 2, 10);
    installer.explosionFirePool = MakePool(scene, pools, "ExplosionFirePool", "ExplosionFire", 20, 100);
    installer.explosionSimplePool = MakePool(scene, pools, "ExplosionSimplePool", "ExplosionSimple", 50, 300);
    installer.damageTextPool = MakePool(scene, pools, "TextPool", "DamageText", 50, 300);
    installer.rocketPool = MakePool(scene, pools, "RocketPool", "Rocket", 10, 50);
    installer.homingRocketPool = MakePool(scene, pools, "HomingRocketPool", "HomingRocket", 20, 100);
    installer.homingRocketEffectPool = MakePool(scene, pools, "HomingRocketEffectPool", "HomingRocketEffect", 20, 100);
    installer.blackHolePool = MakePool(scene, pools, "BlackHolePool", "BlackHole", 5, 20);
    scene.CreateGameObject("GamePlayInstaller")
        .AddComponent<GameTemplate::Gameplay::GamePlayInstaller>(std::move(installer));
}

}  // namespace Content
