#pragma once
// Laser skill: switches the laser on, or raises its damage once it is on.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class LaserEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(LaserEffectEvent, QModules::EventsManager::IEvent)

    LaserEffectEvent() noexcept : IEvent(false) {}

    float laserDamageIncrease{1.0f};
};

}  // namespace GameTemplate::Events::Gameplay
