#pragma once
// Heal skill: the player's hit points and their maximum rise by the amount.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class HpHealEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(HpHealEffectEvent, QModules::EventsManager::IEvent)

    HpHealEffectEvent() noexcept : IEvent(false) {}

    float hpHealAmount{1.0f};
};

}  // namespace GameTemplate::Events::Gameplay
