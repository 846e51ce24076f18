/*
 * Builds the database from m_id once; if emplace throws, the next call retries.
 */
#include "events/ScriptableEventDatabase.h"

namespace QModules::EventsManager {

EventDatabase& ScriptableEventDatabase::CachedDatabase() const {
    if (!m_cachedDatabase) m_cachedDatabase.emplace(m_id);
    return *m_cachedDatabase;
}

}  // namespace QModules::EventsManager
