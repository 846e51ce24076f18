#pragma once
// Chain-lightning skill: switches chain lightning on, or raises its damage and maximum hits once
// it is on.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class ChainLightingEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(ChainLightingEffectEvent, QModules::EventsManager::IEvent)

    ChainLightingEffectEvent() noexcept : IEvent(false) {}

    float damageIncrease{1.0f};
    int maxHitsIncrease{1};
};

}  // namespace GameTemplate::Events::Gameplay
