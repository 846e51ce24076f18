/*
 * Passes sends and registrations to one DatabasedEventBus, so whichever call comes first builds it
 * and the later ones reach the same listeners and counts.
 */
#include "events/ScriptableDatabasedEventBus.h"

#include <utility>

namespace QModules::EventsManager {

void ScriptableDatabasedEventBus::SendWithName(EventPtr<IEvent> event, std::string_view name) {
    CachedPocoVersion().SendWithName(std::move(event), name);
}

void ScriptableDatabasedEventBus::Send(EventPtr<IEvent> event) { CachedPocoVersion().Send(std::move(event)); }

void ScriptableDatabasedEventBus::AddRegistration(const ListenerRegistration& registration) {
    CachedPocoVersion().AddRegistration(registration);
}

void ScriptableDatabasedEventBus::RemoveRegistration(const ListenerRegistration& registration) {
    CachedPocoVersion().RemoveRegistration(registration);
}

// Const because database() needs it too, hence the mutable pointer. The pointer is never reset, so
// the returned reference holds for this object's lifetime.
DatabasedEventBus& ScriptableDatabasedEventBus::CachedPocoVersion() const {
    if (!m_cachedPocoVersion) m_cachedPocoVersion = std::make_unique<DatabasedEventBus>(m_database, m_eventBus);
    return *m_cachedPocoVersion;
}

}  // namespace QModules::EventsManager
