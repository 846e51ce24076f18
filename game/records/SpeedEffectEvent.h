#pragma once
// Speed skill: the player's movement speed rises.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class SpeedEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(SpeedEffectEvent, QModules::EventsManager::IEvent)

    SpeedEffectEvent() noexcept : IEvent(false) {}

    float speedIncrease{1.0f};
};

}  // namespace GameTemplate::Events::Gameplay
