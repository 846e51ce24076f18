#pragma once
// Ball-shield skill: switches the orbital weapon on, or raises its speed and damage once it is on.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class BallShieldEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(BallShieldEffectEvent, QModules::EventsManager::IEvent)

    BallShieldEffectEvent() noexcept : IEvent(false) {}

    float orbitSpeedIncrease{1.0f};
    float ballDamageIncrease{1.0f};
};

}  // namespace GameTemplate::Events::Gameplay
