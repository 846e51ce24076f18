#pragma once
// IEventDatabase: counts sends per metadata name (see
// IEventExtensions::GetMetaDataName) and keeps the counts in the settings
// store, which must be installed (Engine::SettingsStore::Current()) whenever
// a database is used.
//
// Main thread only. Records are never removed, only reset, so a reference
// from GetMetaData stays valid as long as the database does.

#include <string>
#include <string_view>
#include <vector>

#include "events/EventMetaData.h"

namespace QModules::EventsManager {

class IEventDatabase {
public:
    virtual ~IEventDatabase() = default;

    [[nodiscard]] virtual const std::string& id() const = 0;
    // One more send of `eventName`, now (UTC). Marks the database changed.
    // std::invalid_argument as GetMetaData.
    virtual void Register(std::string_view eventName) = 0;
    // The record of `eventName`, an empty one (count 0, no time) if it was
    // never sent; making it does not mark the database changed.
    // std::invalid_argument "The name of an event can't be null or empty"
    // when the name is empty or white space.
    [[nodiscard]] virtual const EventMetaData& GetMetaData(std::string_view eventName) = 0;
    // Count 0 and no time for `eventName`, which then is not stored; nothing
    // if the database has no record of it.
    virtual void ResetMetaData(std::string_view eventName) = 0;
    // The names sent at least once, in the order in which they became known.
    // The list is rebuilt by the first call after a change, which invalidates
    // the one handed out before.
    [[nodiscard]] virtual const std::vector<std::string>& GetAllRegisteredEvents() = 0;
    // Writes the records sent at least once under the store key and saves the
    // store to disk; nothing if nothing changed since the last Save.
    virtual void Save() = 0;
    // Resets every record and deletes the store key (a later Save writes an
    // empty list).
    virtual void ResetAllMetaData() = 0;
};

}  // namespace QModules::EventsManager
