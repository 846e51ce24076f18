#pragma once
// PlayerSkillsSystem: the level-up choice.
//
// On WeaponLevelUp it pauses the game (time scale 0, remembering the scale
// in force) and shows the popup "LevelUpPopup" of its popup pack at once.
// On SkillChoosenEvent it restores that time scale, hides the popup, raises
// the chosen skill's level (per SkillType, from 1 on the first pick), sends
// the skill's effect record through the strategy of its type and sends the
// message "Level Up!\nSkill: <name> - lvl. <level>". A skill whose effect
// values do not fit its type counts its level, then its listener call fails
// (logged by the bus) and no message goes out; a failure to hide the popup
// is logged and the choice goes on.
//
// Beyond that, the pause can never outlive the choice: a level-up while the
// popup is up keeps the one choice (and the time scale remembered first),
// a level-up that finds no popup to show leaves the game running, a choice
// made while nothing is paused leaves the time scale alone, and a scene
// that goes away during the choice gives the time scale back.
//
// Injection registers the component in the scene's container as a single
// instance, so the popup and its cards receive it. It hears its two records
// on the shared bus from Start until it is destroyed. The popup pack is a
// borrowed scene reference; without it level-ups show nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "events/IEventListener.h"
#include "game/progression/ISkillEffectStrategy.h"
#include "game/progression/PopupPack.h"
#include "game/progression/SkillData.h"
#include "game/records/SkillChoosenEvent.h"
#include "game/records/SkillType.h"
#include "game/records/WeaponLevelUp.h"

namespace GameTemplate::Scripts::LevelUp {

struct PlayerSkillsSystemDef {
    // The skills the cards are drawn from; at least SkillCardsCount of them.
    std::vector<std::shared_ptr<const SkillData>> availableSkills;
    PopupPack* popupPack = nullptr;
};

class PlayerSkillsSystem final : public Engine::Component,
                                 public QModules::EventsManager::IEventListener<Events::Gameplay::WeaponLevelUp>,
                                 public QModules::EventsManager::IEventListener<Events::Gameplay::SkillChoosenEvent> {
public:
    static constexpr const char* LevelUpPopupName = "LevelUpPopup";

    explicit PlayerSkillsSystem(PlayerSkillsSystemDef def);

    void Construct(Engine::Di::DiContainer& container);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    [[nodiscard]] const std::vector<std::shared_ptr<const SkillData>>& AvailableSkills() const {
        return _availableSkills;
    }
    // Picks so far per type; a type never picked has no entry.
    [[nodiscard]] const std::map<SkillType, int>& SkillLevels() const { return _skillLevels; }

    void LevelUp();
    void ApplySkillEffect(const SkillData& skillData);
    void ShowLevelUpMessage(const std::string& message);

    void OnEventSent(Events::Gameplay::WeaponLevelUp& weaponLevelUp) override;
    void OnEventSent(Events::Gameplay::SkillChoosenEvent& skillChoosen) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Resume();

    std::vector<std::shared_ptr<const SkillData>> _availableSkills;
    std::map<SkillType, std::unique_ptr<ISkillEffectStrategy>> _skillStrategies;
    std::map<SkillType, int> _skillLevels;
    float _lastTimeScale = 1.0f;
    Engine::WeakRef<PopupPack> _popupPack;
    // Set while this component holds the game paused.
    bool _paused = false;
};

}  // namespace GameTemplate::Scripts::LevelUp
