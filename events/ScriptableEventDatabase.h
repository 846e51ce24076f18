#pragma once
// ScriptableEventDatabase: a designer asset naming an event database by id,
// so that scene objects share it by reference. The EventDatabase handle
// behind it is made on first use (the id is checked then, see EventDatabase)
// and lives as long as the asset. Assets are plain objects made in code and
// handed to the objects that use them, which borrow them.

#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "events/EventDatabase.h"

namespace QModules::EventsManager {

class ScriptableEventDatabase final : public IEventDatabase {
public:
    explicit ScriptableEventDatabase(std::string id) : m_id(std::move(id)) {}
    ScriptableEventDatabase(const ScriptableEventDatabase&) = delete;
    ScriptableEventDatabase& operator=(const ScriptableEventDatabase&) = delete;

    [[nodiscard]] const std::string& id() const override { return CachedDatabase().id(); }
    void Register(std::string_view eventName) override { CachedDatabase().Register(eventName); }
    [[nodiscard]] const EventMetaData& GetMetaData(std::string_view eventName) override {
        return CachedDatabase().GetMetaData(eventName);
    }
    void ResetMetaData(std::string_view eventName) override { CachedDatabase().ResetMetaData(eventName); }
    [[nodiscard]] const std::vector<std::string>& GetAllRegisteredEvents() override {
        return CachedDatabase().GetAllRegisteredEvents();
    }
    void Save() override { CachedDatabase().Save(); }
    void ResetAllMetaData() override { CachedDatabase().ResetAllMetaData(); }

private:
    [[nodiscard]] EventDatabase& CachedDatabase() const;

    std::string m_id;
    // Made on first use, also by the const reader id().
    mutable std::optional<EventDatabase> m_cachedDatabase;
};

}  // namespace QModules::EventsManager
