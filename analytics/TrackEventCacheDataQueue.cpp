#include "analytics/TrackEventCacheDataQueue.h"

#include <chrono>
#include <stdexcept>

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/JsonListUtility.h"
#include "analytics/detail/StoredJson.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

namespace {

constexpr std::size_t kInitialCapacity = 10;

std::int64_t UnixMilliseconds(UtcTime time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

TrackEventCacheDataQueue::TrackEventCacheDataQueue() { m_pool.reserve(kInitialCapacity); }

void TrackEventCacheDataQueue::Enqueue(std::string_view eventName, const AnalyticsDictionary* eventData,
                                       const AnalyticsDictionary* userDataDict, ETrackingEndpoint endPoint,
                                       UtcTime reportedAt) {
    std::unique_ptr<TrackEventCacheData> entry;
    if (m_pool.empty()) {
        entry = std::make_unique<TrackEventCacheData>();
    } else {
        entry = std::move(m_pool.back());
        m_pool.pop_back();
    }
    entry->Fill(eventName, eventData, userDataDict, endPoint);
    std::string text = detail::DumpJson(entry->ToJson());
    m_data.push_back({std::move(entry), std::move(text), UnixMilliseconds(reportedAt)});
    m_dirty = true;
}

const TrackEventCacheData& TrackEventCacheDataQueue::Dequeue() {
    if (m_data.empty()) throw std::logic_error("Dequeue on an empty event queue");
    m_pool.push_back(std::move(m_data.front().data));
    m_data.pop_front();
    m_dirty = true;
    return *m_pool.back();
}

UtcTime TrackEventCacheDataQueue::FrontReportedAt() const {
    if (m_data.empty()) throw std::logic_error("FrontReportedAt on an empty event queue");
    return UtcTime(std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(m_data.front().reportedAtMs)));
}

Engine::Json TrackEventCacheDataQueue::ToJson() const {
    Engine::Json entries = Engine::Json::array();
    for (const Entry& entry : m_data) entries.push_back(entry.data->ToJson());
    Engine::Json json = Engine::Json::object();
    json["m_data"] = std::move(entries);
    return json;
}

void TrackEventCacheDataQueue::Save() {
    std::size_t size = 16;
    for (const Entry& entry : m_data) size += entry.storedText.size() + 1;
    std::string text;
    text.reserve(size);
    text.append(R"({"m_data":[)");
    std::vector<std::int64_t> times;
    times.reserve(m_data.size());
    for (const Entry& entry : m_data) {
        if (!times.empty()) text.push_back(',');
        text.append(entry.storedText);
        times.push_back(entry.reportedAtMs);
    }
    text.append("]}");
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetString(kStoreKey, text);
    store.SetString(kTimesStoreKey, JsonListUtility::ToJson(times));
    store.Save();
    m_dirty = false;
}

TrackEventCacheDataQueue TrackEventCacheDataQueue::Load() {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    const std::string text = store.GetString(kStoreKey);
    if (!text.empty()) {
        try {
            const Engine::Json json = Engine::ParseJson(text, kStoreKey);
            Engine::JsonReader reader(json, std::string(kStoreKey));
            TrackEventCacheDataQueue queue;
            reader.ReadObjects("m_data", [&queue](Engine::JsonReader& entryReader) {
                auto entry = std::make_unique<TrackEventCacheData>();
                entry->Read(entryReader);
                std::string entryText = detail::DumpJson(entry->ToJson());
                queue.m_data.push_back({std::move(entry), std::move(entryText), 0});
            });
            queue.ReadTimes(store.GetString(kTimesStoreKey, "{}"));
            return queue;
        } catch (const Engine::DataError& error) {
            // One line for the fault, naming it.
            AnalyticsDebug::LogError("Saved data is corrupted, creating new Queue: " +
                                     Engine::SettingsStore::RejectionNotice(kStoreKey, error.what()));
            Engine::SettingsStore::Current().Reject(kStoreKey, error.what(), Engine::SettingsStore::Notice::AlreadyWarned);
        }
    }
    return {};
}

void TrackEventCacheDataQueue::ReadTimes(std::string_view text) {
    std::vector<std::int64_t> times;
    try {
        times = JsonListUtility::FromJson<std::int64_t>(text, kTimesStoreKey);
    } catch (const Engine::DataError& error) {
        // Only the moments are lost; the events go out as reported now.
        Engine::SettingsStore::Current().Reject(kTimesStoreKey, error.what());
    }
    const std::int64_t now = UnixMilliseconds(AnalyticsPlatform::timeProvider().time());
    for (std::size_t i = 0; i < m_data.size(); ++i) m_data[i].reportedAtMs = i < times.size() ? times[i] : now;
}

}  // namespace QModules::Analytics
