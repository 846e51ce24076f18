/*
 * Builds the prefabs of the two bullets and assembles the guns of the player and of the shooting
 * enemies. Both bullets come from one recipe and differ in name, layer, colour and size.
 * PlayerMainGun returns a builder that puts firing and aiming on the player, hangs the extra
 * weapons under it as inactive children and collects their addresses in one struct. AddEnemyGun
 * joins the same firing and aiming pair to a pool carried by the shooter. Parts refer to each
 * other by plain pointers, so whatever is pointed at has to be created first.
 */
#include "content/WeaponTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "content/EffectTemplates.h"
#include "content/Layers.h"
#include "content/RocketTemplates.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/ChainLightningWeaponBehaviour.h"
#include "game/weapons/ExplosiveWeaponBehaviour.h"
#include "game/weapons/FireBehaviour.h"
#include "game/weapons/LaserBehaviour.h"
#include "game/weapons/MovementBehaviour.h"
#include "game/weapons/OrbitalBulletBehaviour.h"

namespace Content::WeaponTemplates {
namespace {

using Engine::GameObject;
using GameTemplate::Gameplay::AimingBehaviour;
using GameTemplate::Gameplay::AimingBehaviourDef;
using GameTemplate::Gameplay::FireBehaviour;
using GameTemplate::Gameplay::FireBehaviourDef;
using GameTemplate::Gameplay::SceneObjectPool;
using GameTemplate::Scripts::GameData::UnitType;

constexpr Engine::Color kPlayerBulletColor{1.0f, 0.95f, 0.55f, 1.0f};
constexpr Engine::Color kEnemyBulletColor{1.0f, 0.3f, 0.75f, 1.0f};
constexpr float kPlayerBulletDiameter = 0.24f;
constexpr float kEnemyBulletDiameter = 0.32f;
// Every physics step, each check covering the next two steps of flight: no
// gap for a bullet to cross an enemy unseen.
constexpr float kBulletCheckInterval = 0.0f;
// These limits hold per shooter, as AddEnemyGun makes a pool for each: ten shooters mean ten pools
// of capacity 4 and maximum 16.
constexpr int kEnemyBulletPoolCapacity = 4;
constexpr int kEnemyBulletPoolMaxSize = 16;


// The laser's line runs from this colour to the fade colour, its alpha falling from 0.95 to 0.6.
constexpr Engine::Color kLaserColor{1.0f, 0.35f, 0.75f, 0.95f};
constexpr Engine::Color kLaserFadeColor{1.0f, 0.6f, 0.9f, 0.6f};
constexpr Engine::Color kLightningColor{0.85f, 0.95f, 1.0f, 1.0f};
constexpr Engine::Color kLightningFadeColor{0.45f, 0.75f, 1.0f, 0.8f};
constexpr Engine::Color kOrbitalBallColor{0.55f, 1.0f, 0.85f, 1.0f};
constexpr float kOrbitalBallDiameter = 0.5f;
// The shockwave's look follows the default damage radius.
constexpr float kShockwaveRadius = 7.0f;
// Above the units, like the pooled effects.
constexpr int kWeaponSortingOrder = 5;

// The shared bullet recipe. The builder captures layer, colour and diameter by value, so it holds
// no reference to this call's parameters when the prefab is built.
Engine::PrefabRef Bullet(std::string name, int layer, Engine::Color color, float diameter) {
    return Engine::MakePrefab(std::move(name), [layer, color, diameter](GameObject& root) {
        root.layer(layer);
        root.AddComponent<Engine::Render::SpriteRenderer>(Engine::Render::SpriteFactory::Circle(diameter), color);
        // Moved by its mover alone; the trigger neither pushes nor is pushed.
        root.AddComponent<Engine::Rigidbody2D>().bodyType(Engine::RigidbodyType2D::Kinematic);
        // The collider takes a radius, the sprite a diameter: 0.24 gives 0.12 and 0.32 gives 0.16,
        // so the hit circle matches the visible dot.
        root.AddComponent<Engine::CircleCollider2D>(diameter * 0.5f).isTrigger(true);
        // Added before the bullet's behaviour, whose definition stores the mover's address.
        auto& mover = root.AddComponent<GameTemplate::Gameplay::MovementBehaviour>();
        root.AddComponent<GameTemplate::Gameplay::BulletBehaviour>(
            GameTemplate::Gameplay::BulletBehaviourDef{Layers::kObstacles, &mover, kBulletCheckInterval});
    });
}

// A world-space line of two points, off until its weapon draws with it.
Engine::Render::LineRenderer& AddBeam(GameObject& weapon, float startWidth, float endWidth, Engine::Color startColor,
                                      Engine::Color endColor) {
    auto& line = weapon.AddComponent<Engine::Render::LineRenderer>();
    line.startWidth(startWidth);
    line.endWidth(endWidth);
    line.startColor(startColor);
    line.endColor(endColor);
    line.sortingOrder(kWeaponSortingOrder);
    line.enabled(false);
    return line;
}

// The beam and the impact effect exist before the behaviour, because its definition takes both
// addresses.
Engine::Component& AddLaser(GameObject& player) {
    GameObject& laser = ExtraWeaponObject(player, "Laser");
    auto& beam = AddBeam(laser, 0.35f, 0.2f, kLaserColor, kLaserFadeColor);
    GameObject& impact = EffectTemplates::LaserImpact()->Instantiate(laser.transform());
    // Off by its own flag too, so that switching the laser's object on does not by itself show the
    // sparks.
    impact.SetActive(false);
    return laser.AddComponent<GameTemplate::Gameplay::LaserBehaviour>(
        GameTemplate::Gameplay::LaserBehaviourDef{Layers::kEnemies, &beam, &impact});
}

// The ball gets no body or collider here; its behaviour is handed the player's transform and the
// enemy layers instead.
Engine::Component& AddOrbitalBullet(GameObject& player) {
    GameObject& ball = ExtraWeaponObject(player, "OrbitalBullet");
    ball.AddComponent<Engine::Render::SpriteRenderer>(Engine::Render::SpriteFactory::Circle(kOrbitalBallDiameter),
                                                      kOrbitalBallColor)
        .sortingOrder(kWeaponSortingOrder);
    return ball.AddComponent<GameTemplate::Gameplay::OrbitalBulletBehaviour>(
        GameTemplate::Gameplay::OrbitalBulletBehaviourDef{&player.transform(), Layers::kEnemies});
}

// The radius of 7 sizes only the effect. The behaviour's definition carries no radius, so changing
// the constant does not change the damage settings passed here.
Engine::Component& AddExplosiveWeapon(GameObject& player) {
    GameObject& weapon = ExtraWeaponObject(player, "ExplosiveWeapon");
    GameObject& effect = EffectTemplates::Shockwave(kShockwaveRadius)->Instantiate(weapon.transform());
    effect.SetActive(false);
    return weapon.AddComponent<GameTemplate::Scripts::Gameplay::Shooting::ExplosiveWeaponBehaviour>(
        GameTemplate::Scripts::Gameplay::Shooting::ExplosiveWeaponBehaviourDef{
            effect.GetComponent<Engine::Render::ParticleSystem>(), Layers::kEnemies});
}

// One line serves the whole chain, on the weapon's own object; it narrows from 0.14 to 0.06.
Engine::Component& AddChainLightning(GameObject& player) {
    GameObject& weapon = ExtraWeaponObject(player, "ChainLightning");
    auto& line = AddBeam(weapon, 0.14f, 0.06f, kLightningColor, kLightningFadeColor);
    return weapon.AddComponent<GameTemplate::Scripts::Gameplay::Shooting::ChainLightningWeaponBehaviour>(
        GameTemplate::Scripts::Gameplay::Shooting::ChainLightningWeaponBehaviourDef{Layers::kEnemies, &line});
}

}  // namespace

Engine::PrefabRef PlayerBullet() {
    return Bullet("PlayerBullet", Layers::kPlayerBullets, kPlayerBulletColor, kPlayerBulletDiameter);
}

// Also the fallback of AddEnemyGun when no shot template is given.
Engine::PrefabRef EnemyBullet() {
    return Bullet("EnemyBullet", Layers::kEnemyBullets, kEnemyBulletColor, kEnemyBulletDiameter);
}

// The object is switched off before it is returned, so whatever the callers add afterwards lands
// on an inactive object. The player's scene owns the creation and the player's transform is the
// parent.
GameObject& ExtraWeaponObject(GameObject& player, const std::string& name) {
    GameObject& weapon = player.scene().CreateGameObject(name, &player.transform());
    weapon.SetActive(false);
    return weapon;
}

// The builder keeps the pool as a weak reference and resolves it with get() when it runs, so
// holding the builder does not rely on a raw reference to a scene object.
UnitTemplates::PlayerWeaponsBuilder PlayerMainGun(SceneObjectPool& bulletPool) {
    return [pool = Engine::WeakRef<SceneObjectPool>(bulletPool)](GameObject& player) {
        // The first value is the boss flag, filled from isBoss in AddEnemyGun and false for the
        // player. Firing comes before aiming, which stores its address.
        auto& fire = player.AddComponent<FireBehaviour>(FireBehaviourDef{false, UnitType::Player, pool.get()});
        auto& aiming = player.AddComponent<AimingBehaviour>(AimingBehaviourDef{&fire, Layers::kObstacles});
        GameTemplate::Gameplay::PlayerWeapons weapons;
        weapons.fireBehaviour = &fire;
        weapons.aimingBehaviour = &aiming;
        weapons.laser = &AddLaser(player);
        weapons.orbitalBullet = &AddOrbitalBullet(player);
        weapons.explosiveWeapon = &AddExplosiveWeapon(player);
        weapons.chainLightningWeapon = &AddChainLightning(player);
        // Runs once the six slots above are filled, and before the same struct is returned.
        RocketTemplates::AddRocketWeapons(player, weapons);
        return weapons;
    };
}

// The order is pool, firing, aiming, as each is given the address of the one before.
AimingBehaviour& AddEnemyGun(GameObject& shooter, bool isBoss, Engine::PrefabRef shotTemplate) {
    GameObject& poolObject = shooter.scene().CreateGameObject("BulletPool", &shooter.transform());
    // The shot follows from the template alone, not from isBoss: a boss without a template fires
    // EnemyBullet, and a template given for an ordinary shooter is used as well.
    auto& pool = poolObject.AddComponent<SceneObjectPool>(GameTemplate::Gameplay::SceneObjectPoolDef{
        shotTemplate ? std::move(shotTemplate) : EnemyBullet(), kEnemyBulletPoolCapacity, kEnemyBulletPoolMaxSize});
    auto& fire = shooter.AddComponent<FireBehaviour>(FireBehaviourDef{isBoss, UnitType::Enemy, &pool});
    return shooter.AddComponent<AimingBehaviour>(AimingBehaviourDef{&fire, Layers::kObstacles});
}

}  // namespace Content::WeaponTemplates
