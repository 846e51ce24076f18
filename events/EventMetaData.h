#pragma once
// EventMetaData: what an event database knows about one metadata name (see
// IEventExtensions::GetMetaDataName): how often it was sent and when last.
//
// Stored as {"m_name":"...","m_registerCount":2,"m_lastRegister":...}: the
// time is a 64-bit number whose bits 0 to 61 count 100-nanosecond ticks since
// 0001-01-01 00:00 UTC and whose bits 62 and 63 hold the time kind, 01 (UTC)
// being the only kind written. A read record always has a time, 0001-01-01 for
// the number 0; the kind bits are ignored when reading.
//
// Only the database changes a record; everyone else reads it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"
#include "events/EventClock.h"

namespace Engine {
class JsonReader;
}

namespace QModules::EventsManager {

class EventMetaData {
public:
    // A record that was never sent: count 0, no time.
    explicit EventMetaData(std::string name);

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] std::int32_t registerCount() const { return m_registerCount; }
    [[nodiscard]] const std::optional<EventTime>& lastRegister() const { return m_lastRegisterTime; }
    [[nodiscard]] bool hasBeenRegistered() const { return m_registerCount > 0; }

    // "name = 'A' | registerCount = '2' | lastRegister = '2024-01-01T00:00:00.0000000Z'";
    // the time is empty when there is none.
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] Engine::Json ToJson() const;
    // Reads a record written by ToJson. `path` is where the record stands in
    // the stored document, for messages. Throws Engine::DataError naming the
    // source and the field when a member is missing, has the wrong type, or
    // holds a blank name or a negative count.
    [[nodiscard]] static EventMetaData FromJson(Engine::JsonReader& reader, std::string_view path);

private:
    friend class EventDatabaseInstance;

    // One more send at `time`. The count stops at its largest value instead
    // of wrapping to a negative one, which would drop the record from the store.
    void Register(EventTime time);
    // Count 0 and no time; the stored number keeps its old value.
    void Reset();

    std::string m_name;
    std::int32_t m_registerCount = 0;
    // The stored form of the last time that was set.
    std::int64_t m_lastRegister = 0;
    std::optional<EventTime> m_lastRegisterTime;
};

}  // namespace QModules::EventsManager
