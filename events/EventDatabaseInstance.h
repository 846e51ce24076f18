#pragma once
// EventDatabaseInstance: the database of one id, stored as compact JSON under
// "EVENT_DATABASE_" + id in the current settings store:
//
//     {"m_serializedMetaData":[{"m_name":"A","m_registerCount":2,"m_lastRegister":5250082658427387904}]}
//
// Only records sent at least once are written, in the order in which their
// names became known. Constructing reads the stored text once; text that is
// not such a document (bad JSON, wrong shape, a blank name, a negative count,
// a name twice) is reported as a warning and the database starts empty, to be
// overwritten by the next Save.
//
// Code normally reaches an instance through EventDatabase, which keeps one
// per id for the whole process; constructing one directly reads the store
// afresh, as a restart of the application would.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "events/IEventDatabase.h"
#include "events/detail/StringHash.h"

namespace QModules::EventsManager {

class EventDatabaseInstance final : public IEventDatabase {
public:
    static constexpr std::string_view kStoreKeyPrefix = "EVENT_DATABASE_";

    // std::invalid_argument "Please, pass in a valid id" when `id` is empty
    // or white space.
    explicit EventDatabaseInstance(std::string_view id);
    EventDatabaseInstance(const EventDatabaseInstance&) = delete;
    EventDatabaseInstance& operator=(const EventDatabaseInstance&) = delete;

    [[nodiscard]] const std::string& id() const override { return m_id; }
    [[nodiscard]] const std::string& storeKey() const { return m_storeKey; }

    void Register(std::string_view eventName) override;
    [[nodiscard]] const EventMetaData& GetMetaData(std::string_view eventName) override;
    void ResetMetaData(std::string_view eventName) override;
    [[nodiscard]] const std::vector<std::string>& GetAllRegisteredEvents() override;
    void Save() override;
    void ResetAllMetaData() override;

private:
    void Load();
    [[nodiscard]] EventMetaData& GetOrCreate(std::string_view eventName);
    [[nodiscard]] EventMetaData* Find(std::string_view eventName);
    void Add(EventMetaData record);
    void MarkChanged();

    std::string m_id;
    std::string m_storeKey;
    // Every record known this run, in the order their names became known;
    // the index finds them by name. Records never move or go away.
    std::vector<std::unique_ptr<EventMetaData>> m_metaData;
    std::unordered_map<std::string, EventMetaData*, detail::StringHash, std::equal_to<>> m_metaDataByName;
    std::vector<std::string> m_cachedEventsSent;
    bool m_isDirty = true;  // changed since the last Save
    bool m_isCachedListStale = true;  // changed since m_cachedEventsSent was built
};

}  // namespace QModules::EventsManager
