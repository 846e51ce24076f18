#pragma once
// The enemies of the arena and the line they come from.
//
// Every enemy is a round critter with eyes: a body that falls with the
// arena's gravity and bounces when hurt, contact damage against the player
// and a blue glow for lightning strikes. It sits at its depth layer's
// depth, glows warm on the side facing the player, opens its jaws towards
// a close player it can see, squashes its face with its motion and carries
// a hit-point bar. Normal and multiple enemies take
// the tint of the depth layer the spawner draws for them; the other kinds
// keep their own colour on the front layer:
// - Enemy: the plain critter, 1 unit across;
// - MultipleEnemy: a bigger critter carrying three young, which it splits
//   into when it leaves the arena;
// - ExplosiveEnemy: an orange critter in a dark band that bursts when it
//   dies, hurting the player too when close;
// - ShootingEnemy: a violet critter with a gun that fires at the player;
// - ShootingEnemyBoss: a large crimson critter with a crown that fires at
//   the player and shoves the enemies around it towards the player.
//
// Masses are chosen for the designer's forces (GameData.json), all applied
// for one 0.02 s physics step: a bullet's push of 1777.5 knocks a plain
// enemy (mass 5) back at about 7 units/s and the boss (mass 60) at 0.6; a
// blast of 800 flings neighbours at about 3; a split's impulse of 25 gives
// the young 5 units/s. Box2D caps every body at 100 units/s.

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace Content::EnemyTemplates {

[[nodiscard]] Engine::PrefabRef Enemy();
[[nodiscard]] Engine::PrefabRef MultipleEnemy();
[[nodiscard]] Engine::PrefabRef ExplosiveEnemy();
[[nodiscard]] Engine::PrefabRef ShootingEnemy();
[[nodiscard]] Engine::PrefabRef ShootingEnemyBoss();

// The enemies spawner, with its spawn line across the top of the arena
// between the inner edges of the two side walls, and the tints of the
// three depth layers (front brightest). Call while the scene is built.
void MakeEnemiesSpawner(Engine::Scene& scene, Engine::Transform& leftWall, Engine::Transform& rightWall);

// Makes the three depth layers of enemies pass through one another, so
// that each is a plane of its own; every layer still meets the player,
// the bullets and the arena.
void SeparateDepthLayers();

}  // namespace Content::EnemyTemplates
