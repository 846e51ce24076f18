#include "content/GamePlayScene.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/DesignerData.h"
#include "content/EffectTemplates.h"
#include "content/EnemyTemplates.h"
#include "content/HudTemplates.h"
#include "content/InterfaceParts.h"
#include "content/Layers.h"
#include "content/ProgressionTemplates.h"
#include "content/RocketTemplates.h"
#include "content/SceneryTemplates.h"
#include "content/SoundRecipes.h"
#include "content/UnitTemplates.h"
#include "content/WeaponTemplates.h"
#include "engine/di/SceneContext.h"
#include "engine/physics/Barrier2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/installer/GamePlayInstaller.h"
#include "game/installer/StressRun.h"
#include "game/core/GameRoundHandler.h"
#include "game/core/RestartButton.h"
#include "game/core/RoundSummary.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/Timer.h"
#include "game/enemies/CollisionManager.h"
#include "game/enemies/EscapedEnemiesCounter.h"
#include "game/player/InputHandler.h"
#include "game/player/UnitsHandler.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/ExplosionService.h"
#include "game/presentation/hud/OnScreenMessages.h"
#include "game/presentation/GameSounds.h"

namespace Content {
namespace {

using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Gameplay::SceneObjectPoolDef;

// The interface is laid out for a 1080 x 2340 portrait screen.
constexpr Engine::Vector2 kReferenceResolution{1080.0f, 2340.0f};
constexpr float kCameraHalfHeight = 12.0f;
constexpr int kGameplayCanvasOrder = -1;
// The arena: walls whose inner edges are kArenaHalfWidth from the centre,
// and a floor along the bottom of the view. Walls and floor are thicker than
// a body travels in a physics step, growing outwards off the screen.
constexpr float kArenaHalfWidth = 7.5f;
constexpr float kWallThickness = 3.0f;
// Centred on y = 0, the walls run from -30 to 30, well beyond the 24 units in view.
constexpr float kWallHeight = 60.0f;
// With a thickness of 1 the floor fills y = -12 to -11, the lowest strip of the view while the
// camera is at y = 0.
constexpr float kFloorTop = -11.0f;
constexpr Engine::Color kBlockColor{0.25f, 0.27f, 0.33f, 1.0f};
constexpr Engine::Vector3 kPlayerSpawn{0.0f, -3.0f, 0.0f};

// Outlives the scenes: each build reads it anew, so a stress run carries on from round to round
// until StressEnemies is called again.
int g_stressEnemies = 0;

Engine::UI::Canvas& MakeCanvas(Engine::Scene& scene) {
    Engine::GameObject& object = scene.CreateGameObject("GameplayCanvas");
    auto& scaler = object.AddComponent<Engine::UI::CanvasScaler>();
    scaler.uiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.referenceResolution(kReferenceResolution);
    // By the height, as the camera shows the world: a unit of the world is
    // then the same span of the canvas on every screen, so the bars keep to
    // their units and the read-outs to their places in a landscape or wide
    // window too (the canvas just grows wider).
    scaler.matchWidthOrHeight(1.0f);
    // Beneath the shell's canvases: its screen's buttons and popups cover the read-outs.
    auto& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.sortingOrder(kGameplayCanvasOrder);
    return canvas;
}

// For rectangles that hang directly on the canvas and may reach past the safe area. The caller
// sets anchors and size.
Engine::UI::RectTransform& MakeRect(Engine::Scene& scene, const std::string& name, Engine::UI::Canvas& canvas) {
    Engine::GameObject& object = scene.CreateGameObject(name, &canvas.transform());
    return Engine::UI::RectTransform::Of(object);
}

// Both anchors are the same point, so the label keeps a fixed 900 x 140 size and `offset` counts
// from that point of the parent: anchor {0.5, 1} with offset {0, -140} places it 140 units below
// the middle of the top edge. Text and colour are left to the caller or to the component that is
// given the label.
Engine::UI::Text& MakeLabel(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                            Engine::Vector2 offset, int fontSize) {
    Engine::UI::RectTransform& rect =
        Engine::UI::RectTransform::Of(parent.scene().CreateGameObject(name, &parent.transform()));
    rect.anchorMin(anchor);
    rect.anchorMax(anchor);
    rect.sizeDelta({900.0f, 140.0f});
    rect.anchoredPosition(offset);
    auto& label = rect.gameObject().AddComponent<Engine::UI::Text>();
    label.fontSize(fontSize);
    label.bold(true);
    label.alignment(Engine::UI::TextAnchor::MiddleCenter);
    // The victory label lies over the joystick area; if labels took the pointer, presses on it
    // would not reach the stick.
    label.raycastTarget(false);
    return label;
}

// Behind the top bar (countdown, round, experience bar, kill counter and
// the screen's buttons), so that it reads over the enemies massing at the
// top. It reaches past the safe area to the screen's edges, under a notch.
void MakeTopBand(Engine::GameObject& safeArea) {
    constexpr float kBandHeight = 400.0f;
    constexpr float kBleed = 1000.0f;
    constexpr float kEdge = 4.0f;
    Engine::UI::RectTransform& band =
        Engine::UI::RectTransform::Of(safeArea.scene().CreateGameObject("TopBand", &safeArea.transform()));
    // Both anchors sit on the parent's top edge, so the offsets count from there: 400 units down,
    // 1000 up and 1000 out to each side. The band is 1400 units tall, of which the lower 400 lie
    // inside the safe area.
    band.anchorMin({0.0f, 1.0f});
    band.anchorMax({1.0f, 1.0f});
    band.offsetMin({-kBleed, -kBandHeight});
    band.offsetMax({kBleed, kBleed});
    auto& shade = band.gameObject().AddComponent<Engine::UI::Image>();
    shade.color({0.03f, 0.04f, 0.08f, 0.8f});
    shade.raycastTarget(false);
    // A child of the band anchored to its bottom edge, so the thin line stays on the border when
    // kBandHeight changes.
    Engine::UI::RectTransform& edge =
        Engine::UI::RectTransform::Of(safeArea.scene().CreateGameObject("Edge", &band.transform()));
    edge.anchorMin({0.0f, 0.0f});
    edge.anchorMax({1.0f, 0.0f});
    edge.offsetMin({0.0f, 0.0f});
    edge.offsetMax({0.0f, kEdge});
    auto& line = edge.gameObject().AddComponent<Engine::UI::Image>();
    line.color({1.0f, 0.85f, 0.2f, 0.35f});
    line.raycastTarget(false);
}

// Shown by the player's unit while it is hurt: a red veil over the screen.
Engine::GameObject& MakePlayerDamageEffect(Engine::Scene& scene, Engine::UI::Canvas& canvas) {
    Engine::UI::RectTransform& rect = MakeRect(scene, "PlayerDamageEffect", canvas);
    // Anchors on opposite corners with a zero size delta make the veil fill the canvas at any
    // screen size.
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({1.0f, 1.0f});
    rect.sizeDelta({0.0f, 0.0f});
    auto& veil = rect.gameObject().AddComponent<Engine::UI::Image>();
    // A faint wash: the player's own flash says which hit it was.
    veil.color({0.85f, 0.1f, 0.1f, 0.1f});
    // The veil covers the joystick area and is made after it, so catching the pointer would cut
    // off steering while it shows.
    veil.raycastTarget(false);
    // Starts hidden. The object goes to the installer, which is how the veil reaches the code that
    // shows it.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// Returns a pointer to a component the scene owns: callers may keep it while the scene lives but
// must not delete it. Every call below gives a `capacity` smaller than its `maxSize`.
SceneObjectPool* MakePool(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                          Engine::PrefabRef itemTemplate, int capacity, int maxSize) {
    Engine::GameObject& object = scene.CreateGameObject(name, &parent);
    return &object.AddComponent<SceneObjectPool>(SceneObjectPoolDef{std::move(itemTemplate), capacity, maxSize});
}

// A solid block of the arena whose inner face no body stays behind; its
// world scale is its size, as the camera's follower and the spawner read the
// walls' widths from it.
Engine::BoxCollider2D& MakeBlock(Engine::Scene& scene, Engine::Transform& parent, const std::string& name,
                                 Engine::Vector3 position, Engine::Vector2 size, Engine::BarrierFace innerFace) {
    Engine::GameObject& block = scene.CreateGameObject(name, &parent);
    block.layer(Layers::kBlocks);
    block.transform().position(position);
    block.transform().localScale({size.x, size.y, 1.0f});
    auto& collider = block.AddComponent<Engine::BoxCollider2D>();
    block.AddComponent<Engine::Barrier2D>(innerFace);
    block.AddComponent<Engine::Render::SpriteRenderer>(Engine::Render::SpriteFactory::RoundedBox({1.0f, 1.0f}, 0.0f),
                                                       kBlockColor);
    return collider;
}

struct Arena {
    Engine::BoxCollider2D* leftWall;
    Engine::BoxCollider2D* rightWall;
    Engine::BoxCollider2D* floor;
};

// The side walls and the floor that keep the units in the arena.
Arena MakeArena(Engine::Scene& scene) {
    Engine::Transform& arena = scene.CreateGameObject("Arena").transform();
    const float wallX = kArenaHalfWidth + kWallThickness * 0.5f;
    const Engine::Vector2 wallSize{kWallThickness, kWallHeight};
    return {&MakeBlock(scene, arena, "LeftWall", {-wallX, 0.0f, 0.0f}, wallSize, Engine::BarrierFace::Right),
            &MakeBlock(scene, arena, "RightWall", {wallX, 0.0f, 0.0f}, wallSize, Engine::BarrierFace::Left),
            &MakeBlock(scene, arena, "Floor", {0.0f, kFloorTop - kWallThickness * 0.5f, 0.0f},
                       {2.0f * (kArenaHalfWidth + kWallThickness), kWallThickness}, Engine::BarrierFace::Top)};
}

// The on-screen stick: a press anywhere below the countdown shows it under
// the finger (or the mouse).
void MakeJoystick(Engine::Scene& scene, Engine::UI::Canvas& canvas) {
    Engine::UI::RectTransform& area = MakeRect(scene, "JoystickArea", canvas);
    area.anchorMin({0.0f, 0.0f});
    area.anchorMax({1.0f, 0.85f});
    area.sizeDelta({0.0f, 0.0f});
    // Invisible, but it catches the pointer.
    area.gameObject().AddComponent<Engine::UI::Image>().color({1.0f, 1.0f, 1.0f, 0.0f});

    Engine::GameObject& base = scene.CreateGameObject("JoystickBackground", &area.transform());
    Engine::UI::RectTransform& baseRect = Engine::UI::RectTransform::Of(base);
    // Both anchors are the area's lower left corner, so the ring's anchored position is a distance
    // from that corner.
    baseRect.anchorMin({0.0f, 0.0f});
    baseRect.anchorMax({0.0f, 0.0f});
    baseRect.sizeDelta({320.0f, 320.0f});
    auto& ring = base.AddComponent<Engine::UI::Image>();
    ring.sprite(Engine::Render::SpriteFactory::Ring(1.0f, 0.08f));
    ring.color({1.0f, 1.0f, 1.0f, 0.35f});
    // Neither ring nor knob takes the pointer, so a press on them still reaches the invisible area
    // beneath, which carries the joystick.
    ring.raycastTarget(false);

    // A child of the ring, so it travels along when the ring is moved under the finger.
    Engine::GameObject& knob = scene.CreateGameObject("JoystickHandle", &base.transform());
    Engine::UI::RectTransform& knobRect = Engine::UI::RectTransform::Of(knob);
    knobRect.sizeDelta({140.0f, 140.0f});
    auto& dot = knob.AddComponent<Engine::UI::Image>();
    dot.sprite(Engine::Render::SpriteFactory::Circle());
    dot.color({1.0f, 1.0f, 1.0f, 0.5f});
    dot.raycastTarget(false);

    // Sits on the area because that object holds the graphic that catches the pointer. It is
    // linked last, once both rectangles exist.
    auto& joystick = area.gameObject().AddComponent<Engine::UI::FloatingJoystick>();
    joystick.background(&baseRect);
    joystick.handle(&knobRect);
}

// Creates the player at the spawn point when the round starts; the input
// handler gives it its steering (the autopilot's when autoplay is on). The
// player's gun fires from `playerBulletPool`.
void MakePlayerHandlers(Engine::Scene& scene, SceneObjectPool& playerBulletPool) {
    Engine::GameObject& spawnPoint = scene.CreateGameObject("PlayerSpawnPoint");
    spawnPoint.transform().position(kPlayerSpawn);
    // The gun's template is built around the bullet pool and the player's template around the gun,
    // so the pool must exist before this is called. The spawn point is passed by address and lives
    // in the same scene.
    scene.CreateGameObject("UnitsHandler")
        .AddComponent<GameTemplate::Gameplay::UnitsHandler>(GameTemplate::Gameplay::UnitsHandlerDef{
            &spawnPoint.transform(), UnitTemplates::Player(WeaponTemplates::PlayerMainGun(playerBulletPool))});

    // The autopilot's masks are filled on every build, whether or not autoplay is on.
    GameTemplate::Gameplay::Input::InputHandlerDef input;
    // Enemies and their bullets both count as threats. A single layer goes through LayerMask::Of
    // before it joins the mask.
    input.autopilot.threats = Layers::kEnemies | Engine::LayerMask::Of(Layers::kEnemyBullets);
    input.autopilot.obstacles = Layers::kObstacles;
    input.autopilot.pickups = Engine::LayerMask::Of(Layers::kBonus);
    scene.CreateGameObject("InputHandler").AddComponent<GameTemplate::Gameplay::Input::InputHandler>(input);
}

}  // namespace

// Works on the next build and leaves a scene already built as it is, so call it before the scene
// is loaded. Zero or less gives a normal round.
void StressEnemies(int enemies) { g_stressEnemies = enemies; }

void BuildGamePlayScene(Engine::Scene& scene) {
    // GameData as read at start: the round's deltas go on a copy.
    GameTemplate::Gameplay::GamePlayInstallerDef installer;
    installer.gameData = std::make_shared<GameTemplate::Scripts::GameData::GameData>(StartGameData());

    scene.SetInjector(std::make_unique<Engine::Di::SceneContext>(scene));

    Engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.AddComponent<Engine::Render::Camera>().orthographicSize(kCameraHalfHeight);
    cameraObject.AddComponent<GameTemplate::Scripts::Utility::CameraShaker>();

    Engine::UI::Canvas& canvas = MakeCanvas(scene);
    MakeJoystick(scene, canvas);
    Engine::GameObject& playerDamageEffect = MakePlayerDamageEffect(scene, canvas);
    // The world and the joystick may reach under a notch; the read-outs may not.
    Engine::GameObject& safeArea = InterfaceParts::SafeArea(canvas.gameObject());
    MakeTopBand(safeArea);
    Engine::UI::Text& timerLabel = MakeLabel(safeArea, "TimerLabel", {0.5f, 1.0f}, {0.0f, -125.0f}, 64);
    // Each round is a scene of its own, built once the round before has ended.
    // At least 12 points on a phone's screen, as every line a player must read.
    Engine::UI::Text& roundLabel = MakeLabel(safeArea, "RoundLabel", {0.5f, 1.0f}, {0.0f, -195.0f}, 72);
    roundLabel.text(fmt::format("Round {}", GameTemplate::Gameplay::RoundSummary::RoundNumber()));
    roundLabel.color({0.72f, 0.78f, 0.95f, 1.0f});
    Engine::UI::Text& victoryLabel = MakeLabel(safeArea, "VictoryLabel", {0.5f, 0.5f}, {0.0f, 200.0f}, 110);
    victoryLabel.color({1.0f, 0.85f, 0.2f, 1.0f});
    Engine::UI::Text& levelUpMessage = ProgressionTemplates::Build(scene, safeArea);
    scene.CreateGameObject("OnScreenMessages")
        .AddComponent<GameTemplate::Scripts::Gameplay::UI::OnScreenMessages>(
            GameTemplate::Scripts::Gameplay::UI::OnScreenMessagesDef{{&victoryLabel, &levelUpMessage}});
    HudTemplates::Build(scene, canvas.gameObject(), safeArea);

    scene.CreateGameObject("Timer").AddComponent<GameTemplate::Scripts::Utility::Timer>(
        GameTemplate::Scripts::Utility::TimerDef{&timerLabel, &victoryLabel});
    scene.CreateGameObject("GameRoundHandler").AddComponent<GameTemplate::Gameplay::GameRoundHandler>();
    scene.CreateGameObject("RestartButton").AddComponent<GameTemplate::Gameplay::RestartButton>();
    SceneryTemplates::Build(scene, -kCameraHalfHeight);
    const Arena arena = MakeArena(scene);
    // The camera keeps its view between the side walls.
    cameraObject.AddComponent<GameTemplate::Scripts::Gameplay::CameraFollow>(
        GameTemplate::Scripts::Gameplay::CameraFollowDef{&arena.leftWall->gameObject(), &arena.rightWall->gameObject()});
    EnemyTemplates::MakeEnemiesSpawner(scene, arena.leftWall->transform(), arena.rightWall->transform());
    EnemyTemplates::SeparateDepthLayers();
    scene.CreateGameObject("EscapedEnemiesCounter")
        .AddComponent<GameTemplate::Gameplay::EscapedEnemiesCounter>(GameTemplate::Gameplay::EscapedEnemiesCounterDef{
            arena.leftWall, arena.rightWall, arena.floor, Layers::kEnemies});
    scene.CreateGameObject("CollisionManager")
        .AddComponent<GameTemplate::Gameplay::CollisionManager>(
            GameTemplate::Gameplay::CollisionManagerDef{Layers::kPlayer, Layers::kPlayerBullets, Layers::kBlocks});
    Engine::Transform& pools = scene.CreateGameObject("Pools").transform();
    // Only the player's gun uses it, so it is not bound; it stays off the
    // player so that bullets in flight do not follow the player.
    MakePlayerHandlers(scene, *MakePool(scene, pools, "PlayerBulletPool", WeaponTemplates::PlayerBullet(), 10, 40));

    installer.playerDamageEffect = &playerDamageEffect;
    installer.multipleEnemyPool =
        MakePool(scene, pools, "MultipleEnemyPool", EnemyTemplates::MultipleEnemy(), 20, 100);
    installer.bonusPool = MakePool(scene, pools, "BonusPool", ProgressionTemplates::Bonus(), 50, 300);
    installer.enemyPool = MakePool(scene, pools, "EnemyPool", EnemyTemplates::Enemy(), 100, 400);
    installer.explosiveEnemyPool =
        MakePool(scene, pools, "ExplosiveEnemyPool", EnemyTemplates::ExplosiveEnemy(), 20, 100);
    installer.shootingEnemyPool =
        MakePool(scene, pools, "ShootingEnemyPool", EnemyTemplates::ShootingEnemy(), 20, 100);
    installer.shootingEnemyBossPool =
        MakePool(scene, pools, "ShootingEnemyBossPool", EnemyTemplates::ShootingEnemyBoss(), 2, 10);
    installer.explosionPool = MakePool(scene, pools, "ExplosionPool", EffectTemplates::Explosion(), 20, 100);
    installer.lightingPool = MakePool(scene, pools, "LightingPool", EffectTemplates::Lighting(), 20, 100);
    installer.laserPool = MakePool(scene, pools, "LaserPool", EffectTemplates::Laser(), 2, 10);
    installer.explosionFirePool =
        MakePool(scene, pools, "ExplosionFirePool", EffectTemplates::ExplosionFire(), 20, 100);
    installer.explosionSimplePool =
        MakePool(scene, pools, "ExplosionSimplePool", EffectTemplates::ExplosionSimple(), 50, 300);
    installer.damageTextPool = MakePool(scene, pools, "TextPool", UnitTemplates::DamageText(), 50, 300);
    installer.rocketPool = MakePool(scene, pools, "RocketPool", RocketTemplates::Rocket(), 10, 50);
    installer.homingRocketPool =
        MakePool(scene, pools, "HomingRocketPool", RocketTemplates::HomingRocket(), 20, 100);
    installer.homingRocketEffectPool =
        MakePool(scene, pools, "HomingRocketEffectPool", EffectTemplates::HomingRocket(), 20, 100);
    scene.CreateGameObject("ExplosionService").AddComponent<GameTemplate::Scripts::Utility::ExplosionService>();
    scene.CreateGameObject("GameSounds").AddComponent<GameTemplate::Scripts::Utility::GameSounds>(GameSoundBank());
    installer.blackHolePool = MakePool(scene, pools, "BlackHolePool", RocketTemplates::BlackHole(), 5, 20);
    scene.CreateGameObject("GamePlayInstaller")
        .AddComponent<GameTemplate::Gameplay::GamePlayInstaller>(std::move(installer));
    if (g_stressEnemies > 0) {
        scene.CreateGameObject("StressRun").AddComponent<GameTemplate::Gameplay::StressRun>(
            GameTemplate::Gameplay::StressRunDef{g_stressEnemies});
    }
}

}  // namespace Content
