#pragma once
// TrackEventCacheData: one event waiting in the persistent queue, with its
// event data and user data flattened to text lists.
//
// Values become text on the way in (none becomes STRING_NULL_VALUE) and stay
// text on the way out: an integer 5 comes back as the text "5".

#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/ETrackingEndpoint.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace QModules::Analytics {

class TrackEventCacheData {
public:
    // Replaces the whole content. A dictionary that is nullptr leaves its
    // lists empty.
    void Fill(std::string_view eventName, const AnalyticsDictionary* eventData, const AnalyticsDictionary* userDataDict,
              ETrackingEndpoint endPoint);

    [[nodiscard]] const std::string& eventName() const { return m_eventName; }
    [[nodiscard]] ETrackingEndpoint endPoint() const { return m_endPoint; }

    // Dictionaries rebuilt from the lists: a value equal to STRING_NULL_VALUE
    // is none. Lists read from a damaged store may not match: a key without
    // a value gets none, a key given twice keeps its last value.
    [[nodiscard]] AnalyticsDictionary GetEventData() const;
    [[nodiscard]] AnalyticsDictionary GetUserData() const;

    // Members eventName, m_eventDataKeys, m_eventDataValues, m_userDataKeys,
    // m_userDataValues, endPoint, in this order.
    [[nodiscard]] Engine::Json ToJson() const;
    // Missing members keep their values; the older list names eventDataKeys,
    // eventDataValues, userDataKeys and userDataValues are read when the
    // current ones are missing. Engine::DataError for a member of the wrong
    // type.
    void Read(Engine::JsonReader& reader);

private:
    std::string m_eventName;  // stored as "eventName"
    std::vector<std::string> m_eventDataKeys;
    std::vector<std::string> m_eventDataValues;
    std::vector<std::string> m_userDataKeys;
    std::vector<std::string> m_userDataValues;
    ETrackingEndpoint m_endPoint = ETrackingEndpoint::AMPLITUDE;  // stored as "endPoint"
};

}  // namespace QModules::Analytics
