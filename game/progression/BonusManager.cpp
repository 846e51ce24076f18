/*
 * Turns single pickups into levels. CollectBonus raises the count and, once it reaches the
 * requirement, sends the upgrade and level events before it sets up the next level. Every bar
 * animation starts in UpdateProgressBar and is held in one tween, which is killed before the bar
 * gets a new target or is emptied, so two fills never compete. Injection has to come before Start,
 * which reads the first requirement from the game data.
 */
#include "game/progression/BonusManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/di/DiContainer.h"
#include "engine/tween/Tweens.h"
#include "events/EventBus.h"
#include "game/progression/ProgressionSummary.h"
#include "game/records/BonusCollected.h"
#include "game/records/MachineGunEffectEvent.h"
#include "game/records/WeaponLevelUp.h"

namespace GameTemplate::Scripts::Gameplay {

using QModules::EventsManager::EventBus;
using QModules::EventsManager::MakeEvent;

BonusManager::BonusManager(BonusManagerDef def) : _progressBar(def.progressBar), _progressLabel(def.progressLabel) {}

void BonusManager::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void BonusManager::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void BonusManager::Start() {
    EventBus::singleton().AddListener<Events::Gameplay::SkillChoosenEvent>(this);
    // Without game data the requirement is 0 and stays 0 when multiplied, so each pickup is a
    // level-up.
    _bonusesToFill = _gameData != nullptr ? _gameData->BaseBonusToFill() : 0.0f;
    _level = 1;
    ShowLevel();
    UpdateProgressBar();
}

void BonusManager::OnDestroy() { EventBus::singleton().RemoveListener<Events::Gameplay::SkillChoosenEvent>(this); }

void BonusManager::CollectBonus() {
    EventBus::singleton().Send(MakeEvent<Events::Gameplay::BonusCollected>());
    _currentBonusCount += 1.0f;
    if (_currentBonusCount < _bonusesToFill) {
        UpdateProgressBar();
        return;
    }

    auto upgrade = MakeEvent<Events::Gameplay::MachineGunEffectEvent>();
    if (_gameData != nullptr) {
        upgrade->bulletSpeedIncrease = _gameData->BulletSpeedIncrease();
        upgrade->bulletDamageIncrease = _gameData->BulletDamageIncrease();
        upgrade->fireCooldownDecrease = _gameData->FireCooldownDecrease();
    }
    EventBus::singleton().Send(upgrade);
    // Has to run before the count is cleared below, or the bar would head for empty instead of
    // full.
    UpdateProgressBar();
    auto levelUp = MakeEvent<Events::Gameplay::WeaponLevelUp>();
    // The level is raised only after the sends, so the event has to carry the next one: 2 at the
    // first level-up.
    levelUp->LevelUp(_level + 1);
    EventBus::singleton().Send(levelUp);

    _level += 1;
    ShowLevel();
    _currentBonusCount = 0.0f;
    const float factor = _gameData != nullptr ? _gameData->BonusExponentialFactor() : 1.0f;
    // From 10 with a factor of 1.5 the requirements are 15, 22.5 and 33.75, met by 15, 23 and 34
    // pickups, as each count starts at 0 with nothing carried over.
    _bonusesToFill *= std::max(1.0f, factor);
}

void BonusManager::UpdateProgressBar() {
    Engine::UI::Image* bar = _progressBar.get();
    if (bar == nullptr) return;
    const float target = _bonusesToFill > 0.0f ? _currentBonusCount / _bonusesToFill : 1.0f;
    // A newer target replaces the one still animating.
    _fillTween.Kill();
    _fillTween = Engine::Tweens::Fill(*bar, target, kFillDuration).SetUnscaledTime();
}

void BonusManager::OnEventSent(Events::Gameplay::SkillChoosenEvent& /*skillChoosen*/) {
    // Killed first, or a running fill would raise the bar again after it was emptied.
    _fillTween.Kill();
    if (Engine::UI::Image* bar = _progressBar.get()) bar->fillAmount(0.0f);
}

void BonusManager::ShowLevel() {
    if (Engine::UI::Text* label = _progressLabel.get()) label->text(fmt::format("{0}", _level));
    LevelUp::ProgressionSummary::LevelReached(_level);
}

}  // namespace GameTemplate::Scripts::Gameplay
