#pragma once
// ScriptableDatabasedEventBus: a designer asset that counts the sends on a
// bus asset in a database asset (see DatabasedEventBus). The DatabasedEventBus
// over the two is made on first use and lives as long as this asset. Both
// referenced assets are borrowed and must outlive it. Assets are plain objects
// made in code and handed to the objects that use them, which borrow them.

#include <memory>
#include <string_view>

#include "events/DatabasedEventBus.h"
#include "events/ScriptableEventBus.h"
#include "events/ScriptableEventDatabase.h"

namespace QModules::EventsManager {

class ScriptableDatabasedEventBus final : public IDatabasedEventBus {
public:
    ScriptableDatabasedEventBus(ScriptableEventDatabase& database, ScriptableEventBus& eventBus)
        : m_database(database), m_eventBus(eventBus) {}
    ScriptableDatabasedEventBus(const ScriptableDatabasedEventBus&) = delete;
    ScriptableDatabasedEventBus& operator=(const ScriptableDatabasedEventBus&) = delete;

    [[nodiscard]] IEventDatabase& database() const override { return CachedPocoVersion().database(); }

    void SendWithName(EventPtr<IEvent> event, std::string_view name) override;
    void Send(EventPtr<IEvent> event) override;
    void AddRegistration(const ListenerRegistration& registration) override;
    void RemoveRegistration(const ListenerRegistration& registration) override;

private:
    [[nodiscard]] DatabasedEventBus& CachedPocoVersion() const;

    ScriptableEventDatabase& m_database;
    ScriptableEventBus& m_eventBus;
    // Made on first use, also by the const reader database().
    mutable std::unique_ptr<DatabasedEventBus> m_cachedPocoVersion;
};

}  // namespace QModules::EventsManager
