#pragma once
// Experience-gain skill: lowers the growth factor of the level thresholds.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class EXPGainEffectEvent final : public QModules::EventsManager::IEvent {
    Q_EVENT(EXPGainEffectEvent, QModules::EventsManager::IEvent)

    EXPGainEffectEvent() noexcept : IEvent(false) {}

    float bonusExponentialFactorDecrease{1.0f};
};

}  // namespace GameTemplate::Events::Gameplay
