/*
 * Deals a random set of skill cards when the popup starts and keeps the joystick hidden while a
 * popup is up. ChooseSkills draws from the skill system's available skills, and CreateSkillCards
 * makes a card for each draw and links it to that system. The reference to the hidden joystick
 * passes from a closing popup to another that is still there; the last holder turns it on again.
 * Injection has to come before Start, or no cards are made.
 */
#include "game/progression/LevelUpPopup.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/progression/PlayerSkillsSystem.h"

namespace GameTemplate::Scripts::LevelUp {

LevelUpPopup::LevelUpPopup(LevelUpPopupDef def)
    : _skillCardsRoot(def.skillCardsRoot != nullptr ? &def.skillCardsRoot->gameObject() : nullptr),
      _skillCardTemplate(std::move(def.skillCardTemplate)) {}

void LevelUpPopup::Construct(const GameData::GameData& gameData, PlayerSkillsSystem& playerSkillsSystem) {
    _gameData = &gameData;
    _playerSkillsSystem = playerSkillsSystem;
}

void LevelUpPopup::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>(), container.Resolve<PlayerSkillsSystem>());
}

// While two popups overlap (one still closing as the next opens), the
// joystick stays hidden: the one that hid it hands it on when it goes.
void LevelUpPopup::Start() {
    // The reference is already set when another popup was destroyed before this Start and handed
    // its joystick over; then there is nothing to search for.
    if (!_dynamicJoystick) {
        if (auto* joystick = Engine::FindObjectOfType<Engine::UI::FloatingJoystick>()) {
            _dynamicJoystick = joystick;
            joystick->gameObject().SetActive(false);
        }
    }
    CreateSkillCards();
}

void LevelUpPopup::OnDestroy() {
    Engine::UI::FloatingJoystick* joystick = _dynamicJoystick.get();
    if (joystick == nullptr) return;
    for (LevelUpPopup* popup : Engine::FindObjectsOfType<LevelUpPopup>()) {
        // The search can return this popup too; handing the joystick to itself would leave it
        // hidden for good.
        if (popup == this) continue;
        popup->_dynamicJoystick = joystick;
        return;
    }
    joystick->gameObject().SetActive(true);
}

std::vector<std::shared_ptr<const SkillData>> LevelUpPopup::ChooseSkills() const {
    std::vector<std::shared_ptr<const SkillData>> chosen;
    const PlayerSkillsSystem* skills = _playerSkillsSystem.get();
    if (_gameData == nullptr || skills == nullptr) return chosen;
    // A local list, so removing drawn skills below does not touch the skill system's own.
    std::vector<std::shared_ptr<const SkillData>> remaining = skills->AvailableSkills();
    for (int i = 0; i < _gameData->SkillCardsCount() && !remaining.empty(); ++i) {
        const int index = Engine::Random::Range(0, static_cast<int>(remaining.size()));
        chosen.push_back(remaining[static_cast<size_t>(index)]);
        // A drawn entry leaves the list, so it cannot be drawn twice. With 5 skills and 3 cards,
        // the index ranges are 0 to 4, 0 to 3 and 0 to 2.
        remaining.erase(remaining.begin() + index);
    }
    return chosen;
}

void LevelUpPopup::CreateSkillCards() {
    Engine::GameObject* root = _skillCardsRoot.get();
    PlayerSkillsSystem* skills = _playerSkillsSystem.get();
    if (root == nullptr || skills == nullptr || !_skillCardTemplate) return;
    for (std::shared_ptr<const SkillData>& skill : ChooseSkills()) {
        SkillCard* card = _skillCardTemplate->Instantiate(root->transform()).GetComponent<SkillCard>();
        if (card == nullptr) continue;
        card->SetSkill(std::move(skill), *skills);
        _skillCard = card;
        _skillCards.emplace_back(card);
    }
}

std::vector<SkillCard*> LevelUpPopup::SkillCards() const {
    std::vector<SkillCard*> cards;
    for (const auto& card : _skillCards) {
        // Cards are held weakly; a destroyed one keeps its entry in the list and is skipped here.
        if (SkillCard* live = card.get()) cards.push_back(live);
    }
    return cards;
}

}  // namespace GameTemplate::Scripts::LevelUp
