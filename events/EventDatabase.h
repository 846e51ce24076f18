#pragma once
// EventDatabase: a handle on the database of an id. The process keeps one
// EventDatabaseInstance per id, made by the first handle for that id and never
// dropped; every handle with that id forwards to it, so all of them see the
// same counts. Handles are cheap to copy. Main thread only.
//
//     EventDatabase database("Tutorial");
//     database.Register("Tutorial.StepDone");
//     database.Save();

#include <string>
#include <string_view>
#include <vector>

#include "events/EventDatabaseInstance.h"
#include "events/IEventDatabase.h"

namespace QModules::EventsManager {

class EventDatabase final : public IEventDatabase {
public:
    // The first handle for `id` loads the database from the current settings
    // store. std::invalid_argument "Please, pass in a valid id" when `id` is
    // empty or white space.
    explicit EventDatabase(std::string_view id);

    [[nodiscard]] const std::string& id() const override { return m_instance->id(); }
    void Register(std::string_view eventName) override { m_instance->Register(eventName); }
    [[nodiscard]] const EventMetaData& GetMetaData(std::string_view eventName) override {
        return m_instance->GetMetaData(eventName);
    }
    void ResetMetaData(std::string_view eventName) override { m_instance->ResetMetaData(eventName); }
    [[nodiscard]] const std::vector<std::string>& GetAllRegisteredEvents() override {
        return m_instance->GetAllRegisteredEvents();
    }
    void Save() override { m_instance->Save(); }
    void ResetAllMetaData() override { m_instance->ResetAllMetaData(); }

private:
    EventDatabaseInstance* m_instance;  // never null; lives to the end of the process
};

}  // namespace QModules::EventsManager
