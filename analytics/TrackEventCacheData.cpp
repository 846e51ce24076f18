/*
 * Turns an event's dictionaries into parallel key and value lists that can be stored, and back
 * again. Fill flattens both dictionaries, and GetEventData and GetUserData rebuild them; index i
 * in a key list belongs to index i in its value list. ToJson and Read carry the same lists to and
 * from the store.
 */
#include "analytics/TrackEventCacheData.h"

#include "analytics/detail/StoredJson.h"

namespace QModules::Analytics {

namespace {

void Flatten(const AnalyticsDictionary* dictionary, std::vector<std::string>& keys, std::vector<std::string>& values) {
    // Clearing first removes what a reused entry held from its previous event, also when the
    // dictionary is nullptr; the vectors keep their capacity for the refill.
    keys.clear();
    values.clear();
    if (dictionary == nullptr) return;
    keys.reserve(dictionary->Count());
    values.reserve(dictionary->Count());
    for (const auto& [key, value] : *dictionary) {
        keys.push_back(key);
        // A none value still takes a slot as the marker text; skipping it would shift every later
        // value onto the wrong key.
        values.push_back(value.IsNone() ? std::string(STRING_NULL_VALUE) : value.ToText());
    }
}

AnalyticsDictionary Rebuild(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    AnalyticsDictionary dictionary;
    dictionary.Reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The loop runs over the keys, so with keys a, b, c and values 1, 2 the key c gets none,
        // and surplus values are ignored.
        if (i < values.size() && values[i] != STRING_NULL_VALUE) {
            dictionary.Set(keys[i], values[i]);
        } else {
            dictionary.Set(keys[i], std::nullopt);
        }
    }
    return dictionary;
}

}  // namespace

void TrackEventCacheData::Fill(std::string_view eventName, const AnalyticsDictionary* eventData,
                               const AnalyticsDictionary* userDataDict, ETrackingEndpoint endPoint) {
    m_eventName = eventName;
    m_endPoint = endPoint;
    Flatten(eventData, m_eventDataKeys, m_eventDataValues);
    Flatten(userDataDict, m_userDataKeys, m_userDataValues);
}

AnalyticsDictionary TrackEventCacheData::GetEventData() const { return Rebuild(m_eventDataKeys, m_eventDataValues); }

AnalyticsDictionary TrackEventCacheData::GetUserData() const { return Rebuild(m_userDataKeys, m_userDataValues); }

Engine::Json TrackEventCacheData::ToJson() const {
    Engine::Json json = Engine::Json::object();
    json["eventName"] = m_eventName;
    json["m_eventDataKeys"] = m_eventDataKeys;
    json["m_eventDataValues"] = m_eventDataValues;
    json["m_userDataKeys"] = m_userDataKeys;
    json["m_userDataValues"] = m_userDataValues;
    // Stored as a number, so the enumerator values must stay as they are for queued events to
    // reach the same endpoint after an update.
    json["endPoint"] = static_cast<std::int32_t>(m_endPoint);
    return json;
}

void TrackEventCacheData::Read(Engine::JsonReader& reader) {
    reader.Read("eventName", m_eventName);
    detail::ReadListNamed(reader, {"m_eventDataKeys", "eventDataKeys"}, m_eventDataKeys);
    detail::ReadListNamed(reader, {"m_eventDataValues", "eventDataValues"}, m_eventDataValues);
    detail::ReadListNamed(reader, {"m_userDataKeys", "userDataKeys"}, m_userDataKeys);
    detail::ReadListNamed(reader, {"m_userDataValues", "userDataValues"}, m_userDataValues);
    reader.Read("endPoint", m_endPoint);
}

}  // namespace QModules::Analytics
