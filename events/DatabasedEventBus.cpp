#include "events/DatabasedEventBus.h"

#include <utility>

#include "events/detail/IsBlank.h"

namespace QModules::EventsManager {

// A refused send is not recorded; the wrapped bus refuses it and warns about
// it, so the warning is given once.
void DatabasedEventBus::SendWithName(EventPtr<IEvent> event, std::string_view name) {
    if (event && !detail::IsBlank(name)) Record(*event, name);
    m_eventBus.SendWithName(std::move(event), name);
}

void DatabasedEventBus::Send(EventPtr<IEvent> event) {
    if (event) Record(*event, {});
    m_eventBus.Send(std::move(event));
}

void DatabasedEventBus::Record(const IEvent& event, std::string_view name) {
    m_database.Register(IEventExtensions::GetMetaDataName(IEventExtensions::GetDefaultName(event), name));
    m_database.Save();
}

}  // namespace QModules::EventsManager
