#pragma once
// Shockwave skill: switches the explosive weapon on, or raises its damage once it is on.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class ShockwaveEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(ShockwaveEffectEvent, QModules::EventsManager::IEvent)

    ShockwaveEffectEvent() noexcept : IEvent(false) {}

    float damageIncrease{1.0f};
};

}  // namespace GameTemplate::Events::Gameplay
