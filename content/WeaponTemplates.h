#pragma once
// The templates of the guns and what they fire: the player's main gun with
// its bullets and the player's extra weapons, and the shooting enemies' gun
// with theirs.
//
// Bullets are small bright dots on the bullet layers (the player's on
// "PlayerBullets", the enemies' on "EnemyBullets"), flown by their mover
// without physics of their own and checked for hits every physics step, so
// that even the fastest of them cannot slip through an enemy; the arena's
// blocks stop them while GameData.PlayerBulletsBlocksCollision is on.

#include <string>

#include "content/UnitTemplates.h"
#include "engine/core/Prefab.h"
#include "game/core/SceneObjectPool.h"
#include "game/weapons/AimingBehaviour.h"

namespace Content::WeaponTemplates {

// The player's bullet: pale gold.
[[nodiscard]] Engine::PrefabRef PlayerBullet();
// A shooting enemy's bullet: hot pink, a little larger.
[[nodiscard]] Engine::PrefabRef EnemyBullet();

// The player's main gun on the player's object: it fires from the player's
// centre, bullets from `bulletPool` (a pool of PlayerBullet kept in the
// scene, so that bullets in flight do not follow the player), and the
// arena's blocks hide targets. The player's controller gives it its range
// and targets. Beside it the extra weapons, each on an object of its own
// under the player's, all off until the controller switches them on and
// all striking the three enemy layers: the laser (a pink beam with sparks
// where it ends), the orbital ball, the shockwave and the chain lightning
// (a pale blue line for the current jump).
[[nodiscard]] UnitTemplates::PlayerWeaponsBuilder PlayerMainGun(GameTemplate::Gameplay::SceneObjectPool& bulletPool);

// An extra weapon's own object at the player's centre; off until the
// player's controller switches it on.
Engine::GameObject& ExtraWeaponObject(Engine::GameObject& player, const std::string& name);

// A shooting enemy's gun on `shooter`, while its template is built: the
// enemy carries its own pool of EnemyBullet (a boss's gun fires
// `shotTemplate` instead when one is given), and every shot leaves the
// enemy for the enemy's parent. Returns the gun's aiming, for the enemy's
// behaviour to give it range and targets.
GameTemplate::Gameplay::AimingBehaviour& AddEnemyGun(Engine::GameObject& shooter, bool isBoss = false,
                                                     Engine::PrefabRef shotTemplate = nullptr);

}  // namespace Content::WeaponTemplates
