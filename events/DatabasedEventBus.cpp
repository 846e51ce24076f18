#include "events/DatabasedEventBus.h"

#include <utility>

#include "events/detail/SendChecks.h"

namespace QModules::EventsManager {

// The checks here report a refused send once more, before the wrapped bus
// refuses it too.
void DatabasedEventBus::SendWithName(EventPtr<IEvent> event, std::string_view name) {
    if (detail::IsValidEvent(event) && detail::IsValidName(name)) Record(*event, name);
    m_eventBus.SendWithName(std::move(event), name);
}

void DatabasedEventBus::Send(EventPtr<IEvent> event) {
    if (detail::IsValidEvent(event)) Record(*event, {});
    m_eventBus.Send(std::move(event));
}

void DatabasedEventBus::Record(const IEvent& event, std::string_view name) {
    m_database.Register(IEventExtensions::GetMetaDataName(IEventExtensions::GetDefaultName(event), name));
    m_database.Save();
}

}  // namespace QModules::EventsManager
