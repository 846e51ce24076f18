#pragma once
// The templates of the player's two rocket weapons and what they fire: the
// rocket that flies to a point and opens a black hole, the black hole, and
// the homing rocket.
//
// Rockets are drawn above the units and need no physics of their own,
// except the homing rocket: a small kinematic trigger on the player bullet
// layer, so that it bursts on the arena's blocks exactly when the player's
// bullets are stopped by them (GameData.PlayerBulletsBlocksCollision). The
// black hole pulls the enemy layers only: pickups and the player stay where
// they are. The rocket weapons aim at the enemy layers.

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/player/PlayerBehaviour.h"

namespace Content::RocketTemplates {

// The black-hole weapon's rocket, for the "RocketPool": an orange dot.
[[nodiscard]] Engine::PrefabRef Rocket();
// The hole a rocket opens, for the "BlackHolePool": a dark core in a violet
// halo.
[[nodiscard]] Engine::PrefabRef BlackHole();
// The homing rocket, for the "HomingRocketPool": a small golden dot.
[[nodiscard]] Engine::PrefabRef HomingRocket();

// Adds the black-hole weapon and the homing-rocket weapon under `player`
// while its template is built, each on an inactive object of its own (the
// player's controller switches them on), and names them in `weapons`.
void AddRocketWeapons(Engine::GameObject& player, GameTemplate::Gameplay::PlayerWeapons& weapons);

}  // namespace Content::RocketTemplates
