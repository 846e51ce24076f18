#pragma once
// The game's physics layers: one table for the whole content, so that the
// templates, the layer masks in GameData.json and the collision rules agree.
// Masks in GameData.json are written as numbers: the player's gun aims at
// the enemy layers (mask 1792 = layers 8, 9, 10), the enemies' guns at the
// player (mask 64 = layer 6).

#include "engine/physics/LayerMask.h"

namespace Content::Layers {

inline constexpr int kDefault = 0;
inline constexpr int kPlayer = 6;
inline constexpr int kPlayerBullets = 7;
inline constexpr int kEnemy1 = 8;  // "EnemyLayer1", the front depth layer
inline constexpr int kEnemy2 = 9;  // "EnemyLayer2"
inline constexpr int kEnemy3 = 10;  // "EnemyLayer3", the back depth layer
inline constexpr int kBlocks = 11;  // walls, floor and obstacles
inline constexpr int kBonus = 12;  // experience pickups
inline constexpr int kEnemyBullets = 13;

inline constexpr Engine::LayerMask kEnemies = Engine::LayerMask::Of(kEnemy1) | Engine::LayerMask::Of(kEnemy2) | Engine::LayerMask::Of(kEnemy3);
// What hides a target and stops a shot: the blocks.
inline constexpr Engine::LayerMask kObstacles = Engine::LayerMask::Of(kBlocks);

// Names the layers in the physics layer table; call before scenes are built.
void RegisterLayerNames();

}  // namespace Content::Layers
