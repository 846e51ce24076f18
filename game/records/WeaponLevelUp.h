#pragma once
// The experience bar filled: LevelUp is the level just reached (the previous
// level + 1). Sent right after the level-up's MachineGunEffectEvent, whose
// listeners have all run by then.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class WeaponLevelUp final : public QModules::EventsManager::IEvent {
    Q_EVENT(WeaponLevelUp, QModules::EventsManager::IEvent)

    WeaponLevelUp() noexcept : IEvent(false) {}

    [[nodiscard]] int LevelUp() const { return _levelUp; }
    void LevelUp(int value) { _levelUp = value; }

private:
    int _levelUp = 0;
};

}  // namespace GameTemplate::Events::Gameplay
