#pragma once
// Pickup-radius skill: the player attracts pickups from further away.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class PickupRadiusEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(PickupRadiusEffectEvent, QModules::EventsManager::IEvent)

    PickupRadiusEffectEvent() noexcept : IEvent(false) {}

    float bonusAttractionDistanceIncrease{1.0f};
};

}  // namespace GameTemplate::Events::Gameplay
