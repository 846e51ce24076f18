#include "events/ASender.h"

#include <stdexcept>

#include <fmt/format.h>

#include "events/EventsManagerDebug.h"
#include "events/IEventExtensions.h"

namespace QModules::EventsManager {

void ASender::Send(IEvent& event) {
    const EventType& type = event.GetEventType();
    if (!type.IsA(m_eventType)) {
        EventsManagerDebug::LogException(
            std::invalid_argument(fmt::format("{} is not a {}", type.QualifiedName(), m_eventType.QualifiedName())));
        return;
    }
    Deliver(event);
}

void ASender::SendWithName(IEvent& event, std::string_view name) {
    IEventExtensions::SetName(event, name);
    Send(event);
    // A type mismatch makes Send log and return, not throw, so a rejected event loses its name
    // here too.
    IEventExtensions::RemoveName(event);
}

}  // namespace QModules::EventsManager
