#pragma once
// Upgrade of the player's main gun: sent on every level-up and by the machine-gun skill, always
// with the sender's values.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class MachineGunEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(MachineGunEffectEvent, QModules::EventsManager::IEvent)

    MachineGunEffectEvent() noexcept : IEvent(false) {}

    float bulletSpeedIncrease{4.0f};   // added to the bullet speed
    float bulletDamageIncrease{3.0f};  // added to the bullet damage
    float fireCooldownDecrease{0.8f};  // a factor the fire cooldown is multiplied by
};

}  // namespace GameTemplate::Events::Gameplay
