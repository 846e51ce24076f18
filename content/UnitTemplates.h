#pragma once
// The templates of the arena's player and of the floating damage number of
// the "TextPool" (the enemies are in EnemyTemplates).

#include <functional>

#include "engine/core/Prefab.h"
#include "game/player/PlayerBehaviour.h"

namespace Content::UnitTemplates {

// Adds the player's guns under the player's object while its template is
// built, and names them for the player's controller.
using PlayerWeaponsBuilder = std::function<GameTemplate::Gameplay::PlayerWeapons(Engine::GameObject& player)>;

// A round body on the player layer that flies without gravity, with its
// unit, mover and controller; `weapons` (none by default) adds its guns.
[[nodiscard]] Engine::PrefabRef Player(PlayerWeaponsBuilder weapons = {});
// A world text that the enemies' unit fills and animates.
[[nodiscard]] Engine::PrefabRef DamageText();

}  // namespace Content::UnitTemplates
