#pragma once
// A bus that also sends. Sends are synchronous on the calling (main) thread;
// an event sent while the bus is delivering waits until the current delivery
// has ended and is then delivered in the order sent (breadth first).

#include <string_view>

#include "events/EventPtr.h"
#include "events/IReadOnlyEventBus.h"

namespace QModules::EventsManager {

class IEventBus : public IReadOnlyEventBus {
public:
    // Delivers `event` to the listeners of its type that are registered to
    // `name`, and to its unnamed listeners. The bus shares ownership of the
    // event until it has been delivered.
    virtual void SendWithName(EventPtr<IEvent> event, std::string_view name) = 0;
    // Delivers `event` to the unnamed listeners of its type and to those
    // registered to its qualified type name.
    virtual void Send(EventPtr<IEvent> event) = 0;
};

}  // namespace QModules::EventsManager
