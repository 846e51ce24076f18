#pragma once
// LevelUpPopup: the content of the level-up popup, the skill cards.
//
// At Start it hides the scene's floating joystick (deactivates its object,
// so a finger on the cards does not steer) and creates the cards: it draws
// SkillCardsCount different skills at random from the available ones, in
// drawing order, and makes one card per skill from the card template under
// the cards root. When it is destroyed it shows the joystick again, unless
// another level-up popup is up (then that one shows it when it goes). With fewer
// available skills than SkillCardsCount it offers them all.
//
// GameData and the skill system come by injection (Construct). The cards
// root is a borrowed part of the popup; without it, or without a card
// template, no card is made.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/data/GameData.h"
#include "game/progression/SkillCard.h"
#include "game/progression/SkillData.h"

namespace GameTemplate::Scripts::LevelUp {

class PlayerSkillsSystem;

struct LevelUpPopupDef {
    Engine::Transform* skillCardsRoot = nullptr;
    // Its root carries the SkillCard.
    Engine::PrefabRef skillCardTemplate;
};

class LevelUpPopup final : public Engine::Component {
public:
    explicit LevelUpPopup(LevelUpPopupDef def);

    void Construct(const GameData::GameData& gameData, PlayerSkillsSystem& playerSkillsSystem);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] std::vector<std::shared_ptr<const SkillData>> ChooseSkills() const;
    void CreateSkillCards();

    // The cards made so far that still exist, in their order on the popup.
    [[nodiscard]] std::vector<SkillCard*> SkillCards() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<Engine::GameObject> _skillCardsRoot;
    Engine::PrefabRef _skillCardTemplate;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<PlayerSkillsSystem> _playerSkillsSystem;
    std::vector<Engine::WeakRef<SkillCard>> _skillCards;
    Engine::WeakRef<SkillCard> _skillCard;
    Engine::WeakRef<Engine::UI::FloatingJoystick> _dynamicJoystick;
};

}  // namespace GameTemplate::Scripts::LevelUp
