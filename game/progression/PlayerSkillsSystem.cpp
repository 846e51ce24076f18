/*
 * Carries a level-up from the event to the applied skill. WeaponLevelUp freezes game time and
 * shows the popup; SkillChoosenEvent restores time, hides the popup, raises the skill's level and
 * lets the strategy for its type apply the effect. _paused tells whether this system's freeze is
 * in force, and _lastTimeScale is the scale to return to while it is. Start builds the strategies,
 * so it has to run before a skill is chosen.
 */
#include "game/progression/PlayerSkillsSystem.h"

#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "events/EventBus.h"
#include "game/progression/ProgressionSummary.h"
#include "game/progression/ShowLevelUpMessageCommand.h"
#include "game/progression/SkillEffects.h"

namespace GameTemplate::Scripts::LevelUp {
namespace {

using QModules::EventsManager::EventBus;

// A type that can be chosen needs an entry here: ApplySkillEffect finds its strategy with at(),
// which throws when there is none.
constexpr SkillType kSkillTypes[] = {
    SkillType::MachineGun, SkillType::PickupRadius,  SkillType::HPHeal,       SkillType::Laser,
    SkillType::BallShield, SkillType::ChainLighting, SkillType::Shockwave,    SkillType::EXPGain,
    SkillType::Speed,      SkillType::BlackHole,     SkillType::HomingRocket,
};

}  // namespace

PlayerSkillsSystem::PlayerSkillsSystem(PlayerSkillsSystemDef def)
    : _availableSkills(std::move(def.availableSkills)), _popupPack(def.popupPack) {}

void PlayerSkillsSystem::Construct(Engine::Di::DiContainer& container) {
    // Binds this instance so that LevelUpPopup can resolve it; this has to happen before a popup
    // is injected.
    container.Bind<PlayerSkillsSystem>().FromInstance(*this);
}

void PlayerSkillsSystem::InjectDependencies(Engine::Di::DiContainer& container) { Construct(container); }

void PlayerSkillsSystem::Start() {
    EventBus::singleton().AddListener<Events::Gameplay::WeaponLevelUp>(this);
    EventBus::singleton().AddListener<Events::Gameplay::SkillChoosenEvent>(this);
    for (const SkillType type : kSkillTypes) _skillStrategies[type] = SkillEffects::MakeStrategy(type);
}

void PlayerSkillsSystem::OnDestroy() {
    EventBus::singleton().RemoveListener<Events::Gameplay::WeaponLevelUp>(this);
    EventBus::singleton().RemoveListener<Events::Gameplay::SkillChoosenEvent>(this);
    // The next scene must not start frozen.
    if (_paused && Engine::Runtime::TryCurrent() != nullptr) Resume();
}

void PlayerSkillsSystem::OnEventSent(Events::Gameplay::WeaponLevelUp& /*weaponLevelUp*/) { LevelUp(); }

void PlayerSkillsSystem::OnEventSent(Events::Gameplay::SkillChoosenEvent& skillChoosen) {
    if (skillChoosen.skillData != nullptr) ApplySkillEffect(*skillChoosen.skillData);
}

void PlayerSkillsSystem::LevelUp() {
    PopupPack* popupPack = _popupPack.get();
    // A level-up during the freeze is ignored. Going on would save the frozen scale 0 as the one
    // to restore, and Resume would leave the game stopped.
    if (_paused || popupPack == nullptr) return;
    _lastTimeScale = Engine::Time::timeScale();
    Engine::Time::timeScale(0.0f);
    _paused = true;
    try {
        popupPack->Show(LevelUpPopupName);
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure, this);
        // Without a popup no card could be chosen to end the freeze, so it ends here.
        Resume();
    }
}

void PlayerSkillsSystem::Resume() {
    Engine::Time::timeScale(_lastTimeScale);
    _paused = false;
}

void PlayerSkillsSystem::ApplySkillEffect(const SkillData& skillData) {
    // Time is restored before the steps that may throw, so a failure there cannot leave the game
    // frozen. The check keeps a choice made without a freeze from writing back an old scale.
    if (_paused) Resume();
    if (PopupPack* popupPack = _popupPack.get()) {
        try {
            popupPack->Hide(LevelUpPopupName);
        } catch (const std::exception& failure) {
            // A popup that fails to hide is only logged; the chosen skill is still applied.
            Engine::Log::Exception(failure, this);
        }
    }
    // A type not chosen before starts at 0, so its first choice gives level 1.
    const int level = ++_skillLevels[skillData.type];
    ProgressionSummary::SkillChosen();
    _skillStrategies.at(skillData.type)->ApplyEffect(skillData);
    ShowLevelUpMessage(fmt::format("Level Up!\nSkill: {0} - lvl. {1}", skillData.skillName, level));
}

void PlayerSkillsSystem::ShowLevelUpMessage(const std::string& message) {
    Commands::ShowLevelUpMessageCommand command(message);
    command.Execute();
}

}  // namespace GameTemplate::Scripts::LevelUp
