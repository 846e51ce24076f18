/*
 * Adds up unscaled time frame by frame until the delay is reached, then picks a random card of the
 * popup on the same object through the card's own OnSkillChosen.
 */
#include "game/progression/SkillCardAutoPick.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/progression/AutoPick.h"
#include "game/progression/LevelUpPopup.h"

namespace GameTemplate::Scripts::LevelUp {

void SkillCardAutoPick::Update() {
    if (_picked || !AutoPick::enabled()) return;
    _elapsed += Engine::Time::unscaledDeltaTime();
    if (_elapsed < AutoPick::delay()) return;
    const LevelUpPopup* popup = GetComponent<LevelUpPopup>();
    if (popup == nullptr) return;
    const std::vector<SkillCard*> cards = popup->SkillCards();
    if (cards.empty()) return;
    // Set only when there is a card to pick, so an empty popup is tried again on the next frame.
    _picked = true;
    cards[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(cards.size())))]->OnSkillChosen();
}

}  // namespace GameTemplate::Scripts::LevelUp
