#pragma once
// DatabasedEventBus: wraps a bus and counts every valid send in a database
// before passing it on. An unnamed send counts under the event's qualified
// type name, a named one under that name, a blank and the send's name; the
// database is saved after each counted send, so the store always holds the
// counts up to the last one. That rewrites the whole stored record and
// flushes the settings store every time: meant for rarely sent events.
//
// A send with a missing event or a blank name is not counted; it is reported
// with the bus's warning, then passed on, so the wrapped bus reports it a
// second time and decides what is delivered. Registrations go straight to the
// wrapped bus; what a listener may do during a delivery is what that bus
// allows.
//
// Both the database and the bus are borrowed and must outlive this object.

#include <string_view>

#include "events/IDatabasedEventBus.h"

namespace QModules::EventsManager {

class DatabasedEventBus final : public IDatabasedEventBus {
public:
    DatabasedEventBus(IEventDatabase& database, IEventBus& eventBus) : m_database(database), m_eventBus(eventBus) {}
    DatabasedEventBus(const DatabasedEventBus&) = delete;
    DatabasedEventBus& operator=(const DatabasedEventBus&) = delete;

    [[nodiscard]] IEventDatabase& database() const override { return m_database; }

    void SendWithName(EventPtr<IEvent> event, std::string_view name) override;
    void Send(EventPtr<IEvent> event) override;

    void AddRegistration(const ListenerRegistration& registration) override {
        m_eventBus.AddRegistration(registration);
    }
    void RemoveRegistration(const ListenerRegistration& registration) override {
        m_eventBus.RemoveRegistration(registration);
    }

private:
    void Record(const IEvent& event, std::string_view name);

    IEventDatabase& m_database;
    IEventBus& m_eventBus;
};

}  // namespace QModules::EventsManager
