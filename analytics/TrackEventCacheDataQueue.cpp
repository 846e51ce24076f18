#include "analytics/TrackEventCacheDataQueue.h"

#include <stdexcept>

#include "analytics/AnalyticsDebug.h"
#include "analytics/detail/StoredJson.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

namespace {

constexpr std::size_t kInitialCapacity = 10;

}  // namespace

TrackEventCacheDataQueue::TrackEventCacheDataQueue() { m_pool.reserve(kInitialCapacity); }

void TrackEventCacheDataQueue::Enqueue(std::string_view eventName, const AnalyticsDictionary* eventData,
                                       const AnalyticsDictionary* userDataDict, ETrackingEndpoint endPoint) {
    std::unique_ptr<TrackEventCacheData> entry;
    if (m_pool.empty()) {
        entry = std::make_unique<TrackEventCacheData>();
    } else {
        entry = std::move(m_pool.back());
        m_pool.pop_back();
    }
    entry->Fill(eventName, eventData, userDataDict, endPoint);
    m_data.push_back(std::move(entry));
}

const TrackEventCacheData& TrackEventCacheDataQueue::Dequeue() {
    if (m_data.empty()) throw std::logic_error("Dequeue on an empty event queue");
    m_pool.push_back(std::move(m_data.front()));
    m_data.pop_front();
    return *m_pool.back();
}

Engine::Json TrackEventCacheDataQueue::ToJson() const {
    Engine::Json entries = Engine::Json::array();
    for (const auto& entry : m_data) entries.push_back(entry->ToJson());
    Engine::Json json = Engine::Json::object();
    json["m_data"] = std::move(entries);
    return json;
}

void TrackEventCacheDataQueue::Save() const {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetString(kStoreKey, detail::DumpJson(ToJson()));
    store.Save();
}

TrackEventCacheDataQueue TrackEventCacheDataQueue::Load() {
    const std::string text = Engine::SettingsStore::Current().GetString(kStoreKey);
    if (!text.empty()) {
        try {
            const Engine::Json json = Engine::ParseJson(text, kStoreKey);
            Engine::JsonReader reader(json, std::string(kStoreKey));
            TrackEventCacheDataQueue queue;
            reader.ReadObjects("m_data", [&queue](Engine::JsonReader& entryReader) {
                auto entry = std::make_unique<TrackEventCacheData>();
                entry->Read(entryReader);
                queue.m_data.push_back(std::move(entry));
            });
            return queue;
        } catch (const Engine::DataError& error) {
            AnalyticsDebug::LogError("Saved data is corrupted, creating new Queue");
            Engine::SettingsStore::Current().Reject(kStoreKey, error.what());
        }
    }
    return {};
}

}  // namespace QModules::Analytics
