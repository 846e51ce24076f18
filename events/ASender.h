#pragma once

#include <string_view>

#include "events/EventType.h"
#include "events/IEvent.h"
#include "events/ListenerRegistration.h"
#include "events/detail/ListenerTable.h"

namespace QModules::EventsManager {

// The dispatcher of one event type and its listener set (see Sender).
class ASender {
public:
    explicit ASender(const EventType& eventType) : m_eventType(eventType) {}
    virtual ~ASender() = default;
    ASender(const ASender&) = delete;
    ASender& operator=(const ASender&) = delete;

    // Calls every listener of this dispatcher (see Sender). The event is
    // borrowed for the call. An event that is neither of the dispatcher's type
    // nor derived from it is reported through LogException and reaches no one.
    void Send(IEvent& event);
    // Send with `name` attached to the event for the call; the name is removed after.
    void SendWithName(IEvent& event, std::string_view name);

    // Send without the type check, for a caller that has made it already.
    // Precondition: the event is of the dispatcher's type or derived from it.
    void Deliver(IEvent& event) { m_listeners.Deliver(event); }

    // The bus's way in: `registration` is for this dispatcher's event type
    // and has been validated.
    virtual void AddRegistration(const ListenerRegistration& registration) = 0;
    virtual void RemoveRegistration(const ListenerRegistration& registration) = 0;

protected:
    detail::ListenerTable m_listeners;

private:
    const EventType& m_eventType;
};

}  // namespace QModules::EventsManager
