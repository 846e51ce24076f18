#include "events/IEvent.h"

#include "events/IEventExtensions.h"

namespace QModules::EventsManager {

// A name outliving its instance would be inherited by the next event allocated
// at the same address.
IEvent::~IEvent() { IEventExtensions::ReleaseEntry(*this); }

const EventType& IEvent::StaticEventType() {
    static const EventType eventType(typeid(IEvent), nullptr);
    return eventType;
}

}  // namespace QModules::EventsManager
