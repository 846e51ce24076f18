#pragma once
// SkillCard: one card of the level-up popup: the skill's name, description
// and picture, a row of stars for the level a pick would reach, and the
// button that picks it.
//
// Stars are drawn whenever the card is enabled and when it gets its skill:
// with L the level the pick would reach (the skill type's level + 1), star i
// (from 1) plays "skill_star_active" for i < L, "skill_star_blink" for i = L
// and "skill_star_disabled" for i > L; with more levels than stars all are
// active. The star animators should run on unscaled time (the game is
// paused while cards are up).
//
// A tap on the button -- a pointer's or the focused card's key (hooked from
// Start until destruction) -- sends SkillChoosenEvent with the card's skill.
// So does OnSkillChosen, which the autopilot calls, but only while the
// button is interactable: once the popup closes, its cards choose nothing
// more.
//
// The parts of the definition are borrowed parts of the card's object; a
// missing one is skipped.

#include <memory>
#include <vector>

#include "buttons/QButtonUI.h"
#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/SkillData.h"

namespace GameTemplate::Scripts::LevelUp {

class PlayerSkillsSystem;

struct SkillCardDef {
    QModules::Buttons::QButtonUI* skillButton = nullptr;
    Engine::UI::Text* nameText = nullptr;
    Engine::UI::Text* descriptionText = nullptr;
    Engine::UI::Image* skillImage = nullptr;
    std::vector<Engine::Render::Animator*> skillStarAnimators;
};

class SkillCard final : public Engine::Component {
public:
    static constexpr const char* kStarActive = "skill_star_active";
    static constexpr const char* kStarBlink = "skill_star_blink";
    static constexpr const char* kStarDisabled = "skill_star_disabled";

    explicit SkillCard(SkillCardDef def);

    void SetSkill(std::shared_ptr<const SkillData> newSkill, PlayerSkillsSystem& playerSkillsSystem);
    void PlayAnimations(int lvl);
    void OnSkillChosen();

    [[nodiscard]] const SkillData* skillData() const { return _skillData.get(); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLevel();

    Engine::WeakRef<QModules::Buttons::QButtonUI> _skillButton;
    Engine::WeakRef<Engine::UI::Text> _nameText;
    Engine::WeakRef<Engine::UI::Text> _descriptionText;
    Engine::WeakRef<Engine::UI::Image> _skillImage;
    std::vector<Engine::WeakRef<Engine::Render::Animator>> _skillStarAnimators;
    std::shared_ptr<const SkillData> _skillData;
    Engine::WeakRef<PlayerSkillsSystem> _playerSkillsSystem;
};

}  // namespace GameTemplate::Scripts::LevelUp
