#pragma once
// Two seconds after the round's countdown reached zero: the next round starts.
// A gameplay record: a new one for every send, delivered to the listeners of
// exactly this type (it never bubbles); listeners keep nothing of it.

#include "events/IEvent.h"

namespace GameTemplate::Events::Gameplay {

class CountdownTimerFinished final : public QModules::EventsManager::IEvent {
    Q_EVENT(CountdownTimerFinished, QModules::EventsManager::IEvent)

    CountdownTimerFinished() noexcept : IEvent(false) {}
};

}  // namespace GameTemplate::Events::Gameplay
