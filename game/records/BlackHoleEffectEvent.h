#pragma once
// Black-hole skill: switches the black-hole rockets on, or raises their damage and shortens the
// time between rockets once they are on.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class BlackHoleEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(BlackHoleEffectEvent, QModules::EventsManager::IEvent)

    BlackHoleEffectEvent() noexcept : IEvent(false) {}

    float blackHoleDamage{1.0f};  // added to the black-hole damage
    float rocketFireRate{1.0f};   // taken off the seconds between rockets
};

}  // namespace GameTemplate::Events::Gameplay
