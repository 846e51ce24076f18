#include "analytics/TrackEventCacheDataQueue.h"

#include <stdexcept>

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/JsonListUtility.h"
#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/RecordJson.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

namespace {

// Reserves room for pool pointers only; the entries themselves are created on demand.
constexpr std::size_t kInitialCapacity = 10;

std::string KeyOf(std::string_view storeKey, std::string_view part) { return std::string(storeKey) + std::string(part); }

// The list stored under `key`, or none when it is missing or unreadable (it
// is then moved to the rejected table: only the stamps are lost).
template <class T>
std::vector<T> ReadList(const std::string& key) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    try {
        return JsonListUtility::FromJson<T>(store.GetString(key, "{}"), key);
    } catch (const Engine::DataError& error) {
        store.Reject(key, error.what());
        return {};
    }
}

}  // namespace

TrackEventCacheDataQueue::TrackEventCacheDataQueue(std::string_view storeKey) : m_storeKey(storeKey) {
    m_pool.reserve(kInitialCapacity);
}

void TrackEventCacheDataQueue::Enqueue(std::string_view eventName, const AnalyticsDictionary* eventData,
                                       const AnalyticsDictionary* userDataDict, ETrackingEndpoint endPoint,
                                       EventStamp stamp) {
    std::unique_ptr<TrackEventCacheData> entry;
    if (m_pool.empty()) {
        entry = std::make_unique<TrackEventCacheData>();
    } else {
        entry = std::move(m_pool.back());
        m_pool.pop_back();
    }
    entry->Fill(eventName, eventData, userDataDict, endPoint);
    std::string text = detail::DumpJson(entry->ToJson());
    m_data.push_back({std::move(entry), std::move(text), std::move(stamp)});
    m_dirty = true;
}

const TrackEventCacheData& TrackEventCacheDataQueue::Dequeue() {
    if (m_data.empty()) throw std::logic_error("Dequeue on an empty event queue");
    Entry& front = m_data.front();
    m_handedOver.push_back({std::move(front.storedText), std::move(front.stamp), std::nullopt});
    m_pool.push_back(std::move(front.data));
    m_data.pop_front();
    m_dirty = true;
    return *m_pool.back();
}

void TrackEventCacheDataQueue::HandedOver(HandOverTicket ticket) {
    if (!m_handedOver.empty()) m_handedOver.back().ticket = ticket;
}

std::size_t TrackEventCacheDataQueue::ForgetStored(const std::function<bool(const HandOverTicket&)>& isStored) {
    const std::size_t forgotten = std::erase_if(
        m_handedOver, [&](const HandedOverEntry& entry) { return !entry.ticket || isStored(*entry.ticket); });
    if (forgotten > 0) m_dirty = true;
    return forgotten;
}

const EventStamp& TrackEventCacheDataQueue::FrontStamp() const {
    if (m_data.empty()) throw std::logic_error("FrontStamp on an empty event queue");
    return m_data.front().stamp;
}

Engine::Json TrackEventCacheDataQueue::ToJson() const {
    Engine::Json entries = Engine::Json::array();
    for (const HandedOverEntry& entry : m_handedOver) entries.push_back(Engine::ParseJsonOrNull(entry.storedText));
    for (const Entry& entry : m_data) entries.push_back(entry.data->ToJson());
    Engine::Json json = Engine::Json::object();
    json["m_data"] = std::move(entries);
    return json;
}

void TrackEventCacheDataQueue::Save() {
    const std::size_t count = m_handedOver.size() + m_data.size();
    std::size_t size = 16;
    for (const HandedOverEntry& entry : m_handedOver) size += entry.storedText.size() + 1;
    for (const Entry& entry : m_data) size += entry.storedText.size() + 1;
    std::string text;
    text.reserve(size);
    text.append(R"({"m_data":[)");
    std::vector<std::int64_t> times;
    std::vector<std::string> ids;
    std::vector<std::int64_t> sessions;
    times.reserve(count);
    ids.reserve(count);
    sessions.reserve(count);
    const auto add = [&](const std::string& storedText, const EventStamp& stamp) {
        if (!times.empty()) text.push_back(',');
        text.append(storedText);
        times.push_back(ToUnixMilliseconds(stamp.reportedAt));
        ids.push_back(stamp.insertId);
        sessions.push_back(stamp.sessionId);
    };
    for (const HandedOverEntry& entry : m_handedOver) add(entry.storedText, entry.stamp);
    for (const Entry& entry : m_data) add(entry.storedText, entry.stamp);
    text.append("]}");
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetString(m_storeKey, text);
    store.SetString(KeyOf(m_storeKey, "_Times"), JsonListUtility::ToJson(times));
    store.SetString(KeyOf(m_storeKey, "_Ids"), JsonListUtility::ToJson(ids));
    store.SetString(KeyOf(m_storeKey, "_Sessions"), JsonListUtility::ToJson(sessions));
    store.Save();
    m_dirty = false;
}

TrackEventCacheDataQueue TrackEventCacheDataQueue::Load(std::string_view storeKey) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    const std::string text = store.GetString(storeKey);
    if (!text.empty()) {
        try {
            const Engine::Json json = Engine::ParseJson(text, storeKey);
            Engine::JsonReader reader(json, std::string(storeKey));
            TrackEventCacheDataQueue queue(storeKey);
            reader.ReadObjects("m_data", [&queue](Engine::JsonReader& entryReader) {
                auto entry = std::make_unique<TrackEventCacheData>();
                entry->Read(entryReader);
                std::string entryText = detail::DumpJson(entry->ToJson());
                queue.m_data.push_back({std::move(entry), std::move(entryText), {}});
            });
            queue.ReadStamps();
            return queue;
        } catch (const Engine::DataError& error) {
            // One line for the fault, naming it.
            AnalyticsDebug::LogError("Saved data is corrupted, creating new Queue: " +
                                     Engine::SettingsStore::RejectionNotice(storeKey, error.what()));
            Engine::SettingsStore::Current().Reject(storeKey, error.what(), Engine::SettingsStore::Notice::AlreadyWarned);
        }
    }
    return TrackEventCacheDataQueue(storeKey);
}

void TrackEventCacheDataQueue::ReadStamps() {
    const std::vector<std::int64_t> times = ReadList<std::int64_t>(KeyOf(m_storeKey, "_Times"));
    const std::vector<std::string> ids = ReadList<std::string>(KeyOf(m_storeKey, "_Ids"));
    const std::vector<std::int64_t> sessions = ReadList<std::int64_t>(KeyOf(m_storeKey, "_Sessions"));
    const UtcTime now = AnalyticsPlatform::timeProvider().time();
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        EventStamp& stamp = m_data[i].stamp;
        stamp.reportedAt = i < times.size() ? FromUnixMilliseconds(times[i]) : now;
        // An id of the wrong form could be another event's: it is not kept.
        if (i < ids.size() && !ids[i].empty() && ids[i].size() <= EventStamp::kMaxInsertIdLength) {
            stamp.insertId = ids[i];
        } else {
            stamp.insertId = Vendors::NewUniqueId();
            // Stored soon, so that a replay after a kill keeps it.
            m_dirty = true;
        }
        stamp.sessionId = i < sessions.size() ? sessions[i] : EventStamp::kNoSession;
    }
}

}  // namespace QModules::Analytics
