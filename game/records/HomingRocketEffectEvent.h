#pragma once
// Homing-rocket skill: switches the homing rockets on, or raises their damage and the rockets per
// volley once they are on.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class HomingRocketEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(HomingRocketEffectEvent, QModules::EventsManager::IEvent)

    HomingRocketEffectEvent() noexcept : IEvent(false) {}

    float homingRocketDamage{1.0f};
    int homingRocketsPerVolley{1};
};

}  // namespace GameTemplate::Events::Gameplay
