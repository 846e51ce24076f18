/*
 * Assembles the two rockets and the black hole as prefabs and gives the player the two weapons
 * that go with them. Each prefab builder adds the picture through AddPicture and then the
 * behaviour, passing the layers it works with in a Def where it takes one. AddRocketWeapons works
 * on the live player instead: it makes the weapon objects and records their components in
 * PlayerWeapons.
 */
#include "content/RocketTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "content/Layers.h"
#include "content/WeaponTemplates.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteFactory.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/RotateTowards.h"
#include "game/weapons/BlackHole.h"
#include "game/weapons/BlackHoleWeapon.h"
#include "game/weapons/HomingRocket.h"
#include "game/weapons/HomingRocketWeapon.h"
#include "game/weapons/Rocket.h"

namespace Content::RocketTemplates {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Render::SpriteFactory;
using Engine::Render::SpriteRenderer;
namespace Shooting = GameTemplate::Scripts::Gameplay::Shooting;

constexpr Color kRocketColor{1.0f, 0.55f, 0.2f, 1.0f};
constexpr Color kHomingRocketColor{1.0f, 0.85f, 0.3f, 1.0f};
constexpr Color kHoleCoreColor{0.05f, 0.0f, 0.1f, 1.0f};
constexpr Color kHoleRimColor{0.65f, 0.35f, 1.0f, 0.9f};
constexpr Color kHoleHaloColor{0.45f, 0.2f, 0.85f, 0.35f};
constexpr float kRocketSize = 0.4f;
constexpr float kHomingRocketSize = 0.3f;
// Used for both the core and the rim, so the ring keeps outlining the disc when the size changes.
// The halo, at 4.0, is more than three times as wide.
constexpr float kHoleCoreDiameter = 1.2f;
constexpr float kHoleHaloDiameter = 4.0f;
// Rockets above the units; the hole under them, so that what it holds
// stays visible.
constexpr int kRocketSortingOrder = 3;
// Shared by halo, core and rim, which keeps the whole hole below anything at order 0 or above.
constexpr int kHoleSortingOrder = -1;


// The sprite is taken by value and moved into the renderer, so a caller can pass a factory's
// result straight in.
void AddPicture(GameObject& object, std::shared_ptr<const Engine::Render::Sprite> sprite, Color color,
                int sortingOrder) {
    object.AddComponent<SpriteRenderer>(std::move(sprite), color).sortingOrder(sortingOrder);
}

}  // namespace

// Gets no body or collider here, unlike the homing rocket, so physics neither moves it nor reports
// its contacts.
Engine::PrefabRef Rocket() {
    return Engine::MakePrefab("Rocket", [](GameObject& root) {
        AddPicture(root, SpriteFactory::Triangle(kRocketSize), kRocketColor, kRocketSortingOrder);
        root.AddComponent<Shooting::Rocket>();
        root.AddComponent<GameTemplate::Scripts::Utility::RotateTowards>();
    });
}

Engine::PrefabRef BlackHole() {
    return Engine::MakePrefab("BlackHole", [](GameObject& root) {
        AddPicture(root, SpriteFactory::Glow(kHoleHaloDiameter), kHoleHaloColor, kHoleSortingOrder);
        // Core and rim are children of the object that carries the halo and the behaviour, so they
        // move, scale and disappear with it.
        GameObject& core = root.scene().CreateGameObject("Core", &root.transform());
        AddPicture(core, SpriteFactory::Circle(kHoleCoreDiameter), kHoleCoreColor, kHoleSortingOrder);
        GameObject& rim = root.scene().CreateGameObject("Rim", &root.transform());
        AddPicture(rim, SpriteFactory::Ring(kHoleCoreDiameter, 0.15f), kHoleRimColor, kHoleSortingOrder);
        root.AddComponent<Shooting::BlackHole>(Shooting::BlackHoleDef{Layers::kEnemies});
    });
}

Engine::PrefabRef HomingRocket() {
    return Engine::MakePrefab("HomingRocket", [](GameObject& root) {
        // Set on the root because the collider sits there too.
        root.layer(Layers::kPlayerBullets);
        AddPicture(root, SpriteFactory::Triangle(kHomingRocketSize), kHomingRocketColor, kRocketSortingOrder);
        // Moved by the rocket itself; the trigger only notices the blocks.
        root.AddComponent<Engine::Rigidbody2D>().bodyType(Engine::RigidbodyType2D::Kinematic);
        // A radius of 0.15, half of kHomingRocketSize, so the trigger follows the picture's size.
        // The kinematic body keeps gravity and pushes from changing the rocket's path.
        root.AddComponent<Engine::CircleCollider2D>(kHomingRocketSize * 0.5f).isTrigger(true);
        root.AddComponent<Shooting::HomingRocket>(Shooting::HomingRocketDef{Layers::kObstacles});
        root.AddComponent<GameTemplate::Scripts::Utility::RotateTowards>();
    });
}

// Stores plain pointers to components that belong to the new weapon objects, so `weapons` must not
// be used after those are gone. Both fields are overwritten; a second call would add another pair
// of objects and leave the first pair unreferenced here.
void AddRocketWeapons(GameObject& player, GameTemplate::Gameplay::PlayerWeapons& weapons) {
    // The Def lists the obstacles' layer first and the enemies' second; keep that order.
    weapons.blackHoleWeapon = &WeaponTemplates::ExtraWeaponObject(player, "BlackHoleWeapon")
                                   .AddComponent<Shooting::BlackHoleWeapon>(
                                       Shooting::BlackHoleWeaponDef{Layers::kObstacles, Layers::kEnemies});
    weapons.homingRocketWeapon = &WeaponTemplates::ExtraWeaponObject(player, "HomingRocketWeapon")
                                      .AddComponent<Shooting::HomingRocketWeapon>(
                                          Shooting::HomingRocketWeaponDef{Layers::kEnemies});
}

}  // namespace Content::RocketTemplates
