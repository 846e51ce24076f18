/*
 * Fills a level-up card from a skill and turns its choice into a record on the bus. SetSkill
 * stores the skill and the skills system and fills the texts and the picture; the stars are drawn
 * once both are present and the card is enabled, whichever of SetSkill and OnEnable comes last.
 * The level is read from the system's counts at that moment, so enabling the card again picks up
 * later changes.
 */
#include "game/progression/SkillCard.h"

#include "events/EventBus.h"
#include "game/progression/PlayerSkillsSystem.h"
#include "game/records/SkillChoosenEvent.h"

namespace GameTemplate::Scripts::LevelUp {

SkillCard::SkillCard(SkillCardDef def)
    : _skillButton(def.skillButton),
      _nameText(def.nameText),
      _descriptionText(def.descriptionText),
      _skillImage(def.skillImage) {
    for (Engine::Render::Animator* star : def.skillStarAnimators) _skillStarAnimators.emplace_back(star);
}

void SkillCard::SetSkill(std::shared_ptr<const SkillData> newSkill, PlayerSkillsSystem& playerSkillsSystem) {
    _skillData = std::move(newSkill);
    _playerSkillsSystem = playerSkillsSystem;
    if (_skillData == nullptr) return;
    if (Engine::UI::Text* name = _nameText.get()) name->text(_skillData->skillName);
    if (Engine::UI::Text* description = _descriptionText.get()) description->text(_skillData->skillDescription);
    if (Engine::UI::Image* image = _skillImage.get()) image->sprite(_skillData->skillImage);
    if (isActiveAndEnabled()) ShowLevel();
}

void SkillCard::OnEnable() { ShowLevel(); }

void SkillCard::ShowLevel() {
    const PlayerSkillsSystem* skills = _playerSkillsSystem.get();
    if (_skillData == nullptr || skills == nullptr) return;
    const auto level = skills->SkillLevels().find(_skillData->type);
    // A type without an entry gives 1; a type at level 2 gives 3, so stars 1 and 2 are active,
    // star 3 blinks and the others are disabled.
    PlayAnimations(level != skills->SkillLevels().end() ? level->second + 1 : 1);
}

void SkillCard::PlayAnimations(int lvl) {
    int star = 1;
    for (const auto& animatorRef : _skillStarAnimators) {
        if (Engine::Render::Animator* animator = animatorRef.get()) {
            animator->Rebind();
            animator->Play(star < lvl ? kStarActive : star == lvl ? kStarBlink : kStarDisabled);
        }
        // Counted for a missing animator too, so the stars after it keep their places.
        ++star;
    }
}

void SkillCard::Start() {
    if (QModules::Buttons::QButtonUI* button = _skillButton.get())
        button->OnTap().AddListener<&SkillCard::OnSkillChosen>(*this);
}

void SkillCard::OnDestroy() {
    if (QModules::Buttons::QButtonUI* button = _skillButton.get()) {
        button->OnTap().RemoveListener<&SkillCard::OnSkillChosen>(*this);
    }
}

void SkillCard::OnSkillChosen() {
    if (_skillData == nullptr) return;
    // A missing button does not block the choice; only a button that is present and not
    // interactable does.
    if (const QModules::Buttons::QButtonUI* button = _skillButton.get(); button != nullptr && !button->isInteractable())
        return;
    auto record = QModules::EventsManager::MakeEvent<Events::Gameplay::SkillChoosenEvent>();
    record->skillData = _skillData.get();
    QModules::EventsManager::EventBus::singleton().Send(record);
}

}  // namespace GameTemplate::Scripts::LevelUp
