/*
 * Forwards sends and registrations to one private EventBus, which the first call of either kind
 * creates, even a removal.
 */
#include "events/ScriptableEventBus.h"

#include <utility>

namespace QModules::EventsManager {

void ScriptableEventBus::SendWithName(EventPtr<IEvent> event, std::string_view name) {
    CachedEventBus().SendWithName(std::move(event), name);
}

void ScriptableEventBus::Send(EventPtr<IEvent> event) { CachedEventBus().Send(std::move(event)); }

void ScriptableEventBus::AddRegistration(const ListenerRegistration& registration) {
    CachedEventBus().AddRegistration(registration);
}

void ScriptableEventBus::RemoveRegistration(const ListenerRegistration& registration) {
    CachedEventBus().RemoveRegistration(registration);
}

// Once set, the pointer is never replaced; a second EventBus would not have the listeners
// registered on the first.
EventBus& ScriptableEventBus::CachedEventBus() {
    if (!m_cachedEventBus) m_cachedEventBus = std::make_unique<EventBus>();
    return *m_cachedEventBus;
}

}  // namespace QModules::EventsManager
