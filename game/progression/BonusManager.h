#pragma once
// BonusManager: the round's experience: the pickups collected towards the
// next level, the level, the experience bar and its level label.
//
// At Start the level is 1, the label shows "1" and the next level needs
// BaseBonusToFill pickups. CollectBonus counts one pickup and animates the
// bar. When the count reaches the requirement the level goes up, in this
// order: MachineGunEffectEvent with GameData's BulletSpeedIncrease,
// BulletDamageIncrease and FireCooldownDecrease (every level-up upgrades the
// main gun), the bar runs full, WeaponLevelUp with the new level, the label
// shows it, the count starts again at 0 and the requirement is multiplied by
// BonusExponentialFactor, counted as 1 when it is below 1 (the requirement
// never shrinks; it is not rounded: 22.5 means the 23rd pickup).
//
// The bar's fill tweens to count / requirement over 0.5 s of unscaled time
// (it animates while the game is paused). SkillChoosenEvent, heard on the
// shared bus from Start until destruction, empties it at once, also when a
// fill animation is still running.
//
// GameData comes by injection (Construct); the bar and the label are
// borrowed scene references and may be missing.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/IEventListener.h"
#include "game/core/data/GameData.h"
#include "game/records/SkillChoosenEvent.h"

namespace GameTemplate::Scripts::Gameplay {

struct BonusManagerDef {
    Engine::UI::Image* progressBar = nullptr;  // in fill mode
    Engine::UI::Text* progressLabel = nullptr;
};

class BonusManager final : public Engine::Component,
                           public QModules::EventsManager::IEventListener<Events::Gameplay::SkillChoosenEvent> {
public:
    static constexpr float kFillDuration = 0.5f;

    explicit BonusManager(BonusManagerDef def = {});

    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    void CollectBonus();
    void UpdateProgressBar();

    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] float currentBonusCount() const { return _currentBonusCount; }
    [[nodiscard]] float bonusesToFill() const { return _bonusesToFill; }

    void OnEventSent(Events::Gameplay::SkillChoosenEvent& skillChoosen) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLevel();

    Engine::WeakRef<Engine::UI::Image> _progressBar;
    Engine::WeakRef<Engine::UI::Text> _progressLabel;
    float _currentBonusCount = 0.0f;
    float _bonusesToFill = 0.0f;
    const GameData::GameData* _gameData = nullptr;
    int _level = 1;
    Engine::Tween _fillTween;
};

}  // namespace GameTemplate::Scripts::Gameplay
