#pragma once

#include "events/IEvent.h"

namespace QModules::EventsManager {

// Base class of events; whether the event bubbles is fixed at construction.
class Event : public IEvent {
    Q_EVENT(Event, IEvent)

    explicit Event(bool bubblesUp = BUBBLING_ENABLED_BY_DEFAULT) : IEvent(bubblesUp) {}
};

}  // namespace QModules::EventsManager
