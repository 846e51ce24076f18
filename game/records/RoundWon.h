#pragma once
// The round's countdown reached zero with the player alive: the victory is
// stored and shown. (A lost round is the player's UnitDied.)
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class RoundWon final : public QModules::EventsManager::IEvent {
    Q_EVENT(RoundWon, QModules::EventsManager::IEvent)

    RoundWon() noexcept : IEvent(false) {}
};

}  // namespace GameTemplate::Events::Gameplay
