#include "content/EnemyTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/HudTemplates.h"
#include "content/Layers.h"
#include "content/UnitAnimations.h"
#include "content/WeaponTemplates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyBoss.h"
#include "game/enemies/ExplosiveEnemyBehaviour.h"
#include "game/enemies/MultipleEnemyBehaviour.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/player/PlayerDirection.h"
#include "game/presentation/RotateTowards.h"
#include "game/presentation/hud/HudTarget.h"
#include "game/presentation/visuals/BiteAnimationBehaviour.h"
#include "game/presentation/visuals/HighlightBehaviour.h"
#include "game/presentation/visuals/OrderByZPosition.h"
#include "game/presentation/visuals/StretchByVelocityBehaviour.h"

namespace Content::EnemyTemplates {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Engine::Render::SpriteFactory;
using Engine::Render::SpriteRenderer;
using GameTemplate::Gameplay::IAiming;

// Just below the top of the view, under which the bursts drop into the arena.
constexpr float kSpawnLineY = 11.0f;
// Front to back: the farther the layer, the dimmer and bluer its enemies.
constexpr std::array<Color, GameTemplate::Gameplay::kEnemyLayerCount> kLayerTints{
    Color{1.0f, 0.42f, 0.36f}, Color{0.86f, 0.36f, 0.62f}, Color{0.55f, 0.38f, 0.78f}};

// Enough drag that a fall ends near 20 units/s and a knock-back fades in a
// few seconds, so that crowds settle instead of bouncing about.
constexpr float kEnemyDrag = 0.5f;
// Parts drawn over the body: a little nearer to the camera than it.
constexpr float kPartDepth = -0.001f;

constexpr Color kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPupil{0.08f, 0.06f, 0.12f, 1.0f};
constexpr Color kGlowBlue{0.45f, 0.8f, 1.0f, 0.9f};
// The rim light on the side facing the player; its alpha is the highlight's.
constexpr Color kHighlight{1.0f, 1.0f, 0.88f, 0.0f};
constexpr Color kFaceShine{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color kMouth{0.16f, 0.03f, 0.06f, 1.0f};
// Only its length counts: the shortest time an enemy shows its jaws.
constexpr float kBiteSeconds = 0.4f;

struct Look {
    float diameter;
    Color color;
    float mass;
};

constexpr Look kEnemyLook{1.0f, kLayerTints[0], 5.0f};
constexpr Look kMultipleLook{1.45f, kLayerTints[0], 8.0f};
constexpr Look kExplosiveLook{1.1f, {1.0f, 0.6f, 0.15f}, 5.0f};
constexpr Look kShootingLook{1.0f, {0.62f, 0.4f, 1.0f}, 5.0f};
constexpr Look kBossLook{2.6f, {0.75f, 0.1f, 0.2f}, 60.0f};

// A sprite on a child of `parent`, at `position` in the parent's frame.
GameObject& AddPart(GameObject& parent, const std::string& name, std::shared_ptr<const Engine::Render::Sprite> sprite,
                    Color color, Vector3 position) {
    GameObject& part = parent.scene().CreateGameObject(name, &parent.transform());
    part.transform().localPosition(position);
    part.AddComponent<SpriteRenderer>(std::move(sprite), color);
    return part;
}

// A sprite whose picture lies above the object's origin, centred `lift` of
// its height higher, so that turning the object swings it round the body.
std::shared_ptr<const Engine::Render::Sprite> Lifted(std::shared_ptr<const Engine::Render::Sprite> sprite, float lift) {
    auto lifted = std::make_shared<Engine::Render::Sprite>(*sprite);
    lifted->pivot = {0.5f, 0.5f - lift};
    return lifted;
}

// A soft shine with two eyes looking down at the arena, in the upper half
// of the body; the face squashes and stretches with the enemy's motion (the
// body's own scale belongs to its bounce).
void AddFace(GameObject& root, float diameter) {
    GameObject& face = AddPart(root, "Face", SpriteFactory::Glow(diameter * 0.8f), kFaceShine, {0.0f, 0.0f, kPartDepth});
    const float eye = diameter * 0.28f;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& white = AddPart(face, "Eye", SpriteFactory::Circle(eye), kEyeWhite,
                                    {side * diameter * 0.18f, diameter * 0.12f, kPartDepth});
        AddPart(white, "Pupil", SpriteFactory::Circle(eye * 0.5f), kPupil, {0.0f, -eye * 0.15f, kPartDepth});
    }
    root.AddComponent<GameTemplate::Scripts::Gameplay::StretchByVelocityBehaviour>(
        GameTemplate::Scripts::Gameplay::StretchByVelocityBehaviourDef{face.GetComponent<SpriteRenderer>()});
}

// Brightens on the side facing the player as it comes near, and towards
// bursts close by.
void AddHighlight(GameObject& root, float diameter) {
    GameObject& light = AddPart(root, "Highlight", Lifted(SpriteFactory::Glow(diameter * 1.1f), 0.3f), kHighlight,
                                {0.0f, 0.0f, 3.0f * kPartDepth});
    root.AddComponent<GameTemplate::Scripts::Gameplay::HighlightBehaviour>(
        GameTemplate::Scripts::Gameplay::HighlightBehaviourDef{Layers::kObstacles,
                                                               light.GetComponent<SpriteRenderer>(),
                                                               GameTemplate::Scripts::Gameplay::HighlightMode::All});
}

// Open jaws on the side facing the player while it is close and in sight.
void AddJaws(GameObject& root, float diameter) {
    GameObject& jaws = root.scene().CreateGameObject("Jaws", &root.transform());
    jaws.transform().localPosition({0.0f, 0.0f, 4.0f * kPartDepth});
    AddPart(jaws, "Mouth", Lifted(SpriteFactory::Circle(diameter * 0.42f), 0.55f), kMouth, {});
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& fang = AddPart(jaws, "Fang", SpriteFactory::Triangle(diameter * 0.13f), kEyeWhite,
                                   {side * diameter * 0.08f, diameter * 0.36f, kPartDepth});
        fang.transform().localEulerAngles({0.0f, 0.0f, 180.0f});
    }
    jaws.SetActive(false);
    GameTemplate::Scripts::Gameplay::BiteAnimationBehaviourDef bite;
    bite.obstaclesLayer = Layers::kObstacles;
    bite.biteAnimation.animationClip = {"enemy_bite", kBiteSeconds, false, {}};
    bite.biteAnimation.enableOnBiteAnimation = {&jaws};
    root.AddComponent<GameTemplate::Scripts::Gameplay::BiteAnimationBehaviour>(std::move(bite));
}

// The parts every enemy has: body, eyes, lightning glow, health and contact
// damage; `aiming` is the gun's of a shooting enemy.
void AddCritter(GameObject& root, const Look& look, IAiming* aiming = nullptr) {
    root.layer(Layers::kEnemy1);
    root.AddComponent<SpriteRenderer>(SpriteFactory::Circle(look.diameter), look.color);
    root.AddComponent<Engine::CircleCollider2D>(look.diameter * 0.5f);
    auto& body = root.AddComponent<Engine::Rigidbody2D>();
    body.mass(look.mass);
    body.drag(kEnemyDrag);
    body.freezeRotation(true);
    AddFace(root, look.diameter);
    AddHighlight(root, look.diameter);
    AddJaws(root, look.diameter);
    root.AddComponent<GameTemplate::Scripts::Utility::OrderByZPosition>();
    root.AddComponent<GameTemplate::Gameplay::HudTarget>(
        GameTemplate::Gameplay::HudTargetDef{HudTemplates::BarOffset(look.diameter)});

    GameObject& glow = AddPart(root, "ElectricGlow", SpriteFactory::Glow(look.diameter * 1.7f), kGlowBlue,
                               {0.0f, 0.0f, 2.0f * kPartDepth});
    glow.SetActive(false);

    auto& animator = root.AddComponent<Engine::Render::Animator>(std::vector{UnitAnimations::Idle(), UnitAnimations::Bounce()});
    root.AddComponent<GameTemplate::Gameplay::UnitBehaviour>(
        GameTemplate::Gameplay::UnitBehaviourDef{GameTemplate::Scripts::GameData::UnitType::Enemy, &animator});
    root.AddComponent<GameTemplate::Gameplay::EnemyBehaviour>(
        GameTemplate::Gameplay::EnemyBehaviourDef{Engine::LayerMask::Of(Layers::kPlayer), aiming, &glow});
}

// The ring of light the boss gives off with every shove.
Engine::Render::ParticleSystem& AddShoveWave(GameObject& boss, float diameter) {
    GameObject& wave = boss.scene().CreateGameObject("ShoveWave", &boss.transform());
    Engine::Render::ParticleSettings settings;
    settings.duration = 0.4f;
    settings.startLifetime = 0.4f;
    settings.startSpeed = {5.0f, 7.0f};
    settings.startSize = {0.25f, 0.4f};
    settings.startColor = {1.0f, 0.55f, 0.6f, 0.9f};
    settings.maxParticles = 32;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 32}};
    settings.shape = Engine::Render::ParticleShape::Circle;
    settings.radius = diameter * 0.5f;
    settings.sizeAtDeath = 0.3f;
    return wave.AddComponent<Engine::Render::ParticleSystem>(std::move(settings));
}

}  // namespace

Engine::PrefabRef Enemy() {
    return Engine::MakePrefab("Enemy", [](GameObject& root) { AddCritter(root, kEnemyLook); });
}

Engine::PrefabRef MultipleEnemy() {
    return Engine::MakePrefab("MultipleEnemy", [](GameObject& root) {
        AddCritter(root, kMultipleLook);
        const float d = kMultipleLook.diameter;
        const Color young{1.0f, 0.88f, 0.86f, 0.95f};
        for (const Vector3 spot : {Vector3{-0.24f * d, -0.2f * d, kPartDepth}, Vector3{0.0f, -0.3f * d, kPartDepth},
                                   Vector3{0.24f * d, -0.2f * d, kPartDepth}}) {
            AddPart(root, "Young", SpriteFactory::Circle(0.22f * d), young, spot);
        }
        root.AddComponent<GameTemplate::Gameplay::MultipleEnemyBehaviour>();
    });
}

Engine::PrefabRef ExplosiveEnemy() {
    return Engine::MakePrefab("ExplosiveEnemy", [](GameObject& root) {
        AddCritter(root, kExplosiveLook);
        const float d = kExplosiveLook.diameter;
        AddPart(root, "Band", SpriteFactory::Ring(d, 0.12f * d), {0.35f, 0.1f, 0.05f, 1.0f}, {0.0f, 0.0f, kPartDepth});
        AddPart(root, "Fuse", SpriteFactory::Glow(0.45f * d), {1.0f, 0.95f, 0.4f, 1.0f}, {0.0f, 0.5f * d, kPartDepth});
        // Close to the player, the blast hurts it too.
        const Engine::LayerMask blast = Layers::kEnemies | Engine::LayerMask::Of(Layers::kPlayer);
        root.AddComponent<GameTemplate::Gameplay::ExplosiveEnemyBehaviour>(
            GameTemplate::Gameplay::ExplosiveEnemyBehaviourDef{blast});
    });
}

Engine::PrefabRef ShootingEnemy() {
    return Engine::MakePrefab("ShootingEnemy", [](GameObject& root) {
        IAiming& gun = WeaponTemplates::AddEnemyGun(root);
        AddCritter(root, kShootingLook, &gun);
        // The barrel sticks out of the body on the side facing the player.
        GameObject& mount = root.scene().CreateGameObject("BarrelMount", &root.transform());
        AddPart(mount, "Barrel", SpriteFactory::RoundedBox({0.2f, 0.45f}, 0.06f), {0.2f, 0.16f, 0.3f, 1.0f},
                {0.0f, 0.42f, kPartDepth});
        root.AddComponent<GameTemplate::Scripts::Utility::PlayerDirection>();
        root.AddComponent<GameTemplate::Scripts::Utility::RotateTowards>(
            GameTemplate::Scripts::Utility::RotateTowardsDef{&mount.transform()});
    });
}

Engine::PrefabRef ShootingEnemyBoss() {
    return Engine::MakePrefab("ShootingEnemyBoss", [](GameObject& root) {
        IAiming& gun = WeaponTemplates::AddEnemyGun(root, true);
        AddCritter(root, kBossLook, &gun);
        const float d = kBossLook.diameter;
        for (const float x : {-0.25f, 0.0f, 0.25f}) {
            AddPart(root, "Crown", SpriteFactory::Triangle(0.3f * d), {1.0f, 0.8f, 0.2f, 1.0f},
                    {x * d, 0.5f * d, kPartDepth});
        }
        // The shove's direction: from the boss to the player.
        root.AddComponent<GameTemplate::Scripts::Utility::PlayerDirection>();
        root.AddComponent<GameTemplate::Gameplay::EnemyBoss>(
            GameTemplate::Gameplay::EnemyBossDef{Layers::kEnemies, &AddShoveWave(root, d)});
    });
}

void MakeEnemiesSpawner(Engine::Scene& scene, Engine::Transform& leftWall, Engine::Transform& rightWall) {
    GameTemplate::Gameplay::EnemiesSpawnerDef def;
    def.enemyColors = kLayerTints;
    def.leftBorder = &leftWall;
    def.rightBorder = &rightWall;
    Engine::GameObject& spawner = scene.CreateGameObject("EnemiesSpawner");
    spawner.transform().position({0.0f, kSpawnLineY, 0.0f});
    spawner.AddComponent<GameTemplate::Gameplay::EnemiesSpawner>(std::move(def));
}

void SeparateDepthLayers() {
    constexpr int kLayers[] = {Layers::kEnemy1, Layers::kEnemy2, Layers::kEnemy3};
    for (const int a : kLayers) {
        for (const int b : kLayers) {
            if (a != b) Engine::Physics2D::IgnoreLayerCollision(a, b);
        }
    }
}

}  // namespace Content::EnemyTemplates
