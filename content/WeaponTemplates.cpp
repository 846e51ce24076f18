#include "content/WeaponTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "content/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "game/weapons/BulletBehaviour.h"
#include "game/weapons/FireBehaviour.h"
#include "game/weapons/MovementBehaviour.h"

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
constexpr int kEnemyBulletPoolCapacity = 4;
constexpr int kEnemyBulletPoolMaxSize = 16;

const Engine::LayerMask kObstacles = Engine::LayerMask::Of(Layers::kBlocks);

Engine::PrefabRef Bullet(std::string name, int layer, Engine::Color color, float diameter) {
    return std::make_shared<const Engine::Prefab>(std::move(name), [layer, color, diameter](GameObject& root) {
        root.layer(layer);
        root.AddComponent<Engine::Render::SpriteRenderer>(Engine::Render::SpriteFactory::Circle(diameter), color);
        // Moved by its mover alone; the trigger neither pushes nor is pushed.
        root.AddComponent<Engine::Rigidbody2D>().bodyType(Engine::RigidbodyType2D::Kinematic);
        root.AddComponent<Engine::CircleCollider2D>(diameter * 0.5f).isTrigger(true);
        auto& mover = root.AddComponent<GameTemplate::Gameplay::MovementBehaviour>();
        root.AddComponent<GameTemplate::Gameplay::BulletBehaviour>(
            GameTemplate::Gameplay::BulletBehaviourDef{kObstacles, &mover, kBulletCheckInterval});
    });
}

}  // namespace

Engine::PrefabRef PlayerBullet() {
    return Bullet("PlayerBullet", Layers::kPlayerBullets, kPlayerBulletColor, kPlayerBulletDiameter);
}

Engine::PrefabRef EnemyBullet() {
    return Bullet("EnemyBullet", Layers::kEnemyBullets, kEnemyBulletColor, kEnemyBulletDiameter);
}

UnitTemplates::PlayerWeaponsBuilder PlayerMainGun(SceneObjectPool& bulletPool) {
    return [pool = Engine::WeakRef<SceneObjectPool>(bulletPool)](GameObject& player) {
        auto& fire = player.AddComponent<FireBehaviour>(FireBehaviourDef{false, UnitType::Player, pool.get()});
        auto& aiming = player.AddComponent<AimingBehaviour>(AimingBehaviourDef{&fire, kObstacles});
        GameTemplate::Gameplay::PlayerWeapons weapons;
        weapons.fireBehaviour = &fire;
        weapons.aimingBehaviour = &aiming;
        return weapons;
    };
}

AimingBehaviour& AddEnemyGun(GameObject& shooter, bool isBoss, Engine::PrefabRef shotTemplate) {
    GameObject& poolObject = shooter.scene().CreateGameObject("BulletPool", &shooter.transform());
    auto& pool = poolObject.AddComponent<SceneObjectPool>(GameTemplate::Gameplay::SceneObjectPoolDef{
        shotTemplate ? std::move(shotTemplate) : EnemyBullet(), kEnemyBulletPoolCapacity, kEnemyBulletPoolMaxSize});
    auto& fire = shooter.AddComponent<FireBehaviour>(FireBehaviourDef{isBoss, UnitType::Enemy, &pool});
    return shooter.AddComponent<AimingBehaviour>(AimingBehaviourDef{&fire, kObstacles});
}

}  // namespace Content::WeaponTemplates
