#pragma once
// The progression's content: the experience pickup, the experience bar and
// the level-up message on the gameplay canvas, the level-up popup with its
// skill cards, and the eleven skills the cards offer.
//
// Pictures (the gem, the skill icons, the stars) are painted in code and
// cached for the life of the process, like the engine's procedural sprites.
// Main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "game/progression/SkillData.h"

namespace Engine::UI {
class Text;
}  // namespace Engine::UI

namespace Content::ProgressionTemplates {

// The skill cards' look: Styles/Buttons/Card.json.
inline constexpr std::string_view kCardStyle = "Card";

// A small glowing gem on the bonus layer: a light body that falls with
// gravity, a box collider and the pickup's behaviour.
[[nodiscard]] Engine::PrefabRef Bonus();

// One skill of each SkillType, in the enumeration's order.
[[nodiscard]] std::vector<std::shared_ptr<const GameTemplate::Scripts::LevelUp::SkillData>> Skills();

// A card of the level-up popup: its icon, name and stars in a row, its
// description below them (SkillCard).
[[nodiscard]] Engine::PrefabRef SkillCard();

// The popup's panel with its title, its column of cards and a hint line;
// the cards are made from the card template when it starts. It chooses by
// pointer, by keyboard and, when AutoPick is on, by itself.
[[nodiscard]] Engine::PrefabRef LevelUpPopup();

// Adds the progression to the gameplay scene: the experience bar and the
// message line on `gameplayCanvas` (a root canvas of the scene), a canvas of
// its own above the screens for the popups, and the spawner, the bonus
// manager and the skill system.
// Returns the line of the level-up messages, which takes turns with the
// round's other messages.
Engine::UI::Text& Build(Engine::Scene& scene, Engine::GameObject& gameplayCanvas);

}  // namespace Content::ProgressionTemplates
