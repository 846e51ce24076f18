#pragma once
// TrackEventCacheDataQueue: the events that wait for the install parameters,
// oldest first, kept in the settings store under "Analytics_Events_To_Track"
// so that they survive restarts.
//
// Spent entries go to a pool and are refilled by the next Enqueue, so a
// steady stream of queued events allocates no new entries. Each entry keeps
// its stored text, made once when it is filled, so that writing the queue
// joins texts instead of rebuilding every entry: a report costs the same
// whatever waits.
//
// The moment each event was reported is kept beside the queue, under
// kTimesStoreKey, as a list of Unix milliseconds in queue order; the queue's
// own stored form stays as it is. Uses Engine::SettingsStore::Current();
// main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/TrackEventCacheData.h"
#include "analytics/UtcTime.h"

namespace QModules::Analytics {

class TrackEventCacheDataQueue {
public:
    static constexpr std::string_view kStoreKey = "Analytics_Events_To_Track";
    static constexpr std::string_view kTimesStoreKey = "Analytics_Events_To_Track_Times";

    TrackEventCacheDataQueue();

    [[nodiscard]] std::size_t Count() const { return m_data.size(); }
    // Spent entries waiting for reuse.
    [[nodiscard]] std::size_t PoolCount() const { return m_pool.size(); }

    // Appends one event reported at `reportedAt`; the dictionaries are copied.
    void Enqueue(std::string_view eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userDataDict, ETrackingEndpoint endPoint, UtcTime reportedAt);
    // Removes the oldest event and returns it. The entry stays valid until the
    // next Enqueue, which may reuse it: read it before that.
    // std::logic_error when the queue is empty.
    const TrackEventCacheData& Dequeue();
    // When the oldest event was reported (an event stored without its time
    // counts as reported when the queue was loaded); std::logic_error when
    // the queue is empty.
    [[nodiscard]] UtcTime FrontReportedAt() const;

    // Changed since the last Save().
    [[nodiscard]] bool IsDirty() const { return m_dirty; }
    // Writes the queue under kStoreKey (and the times under kTimesStoreKey)
    // and flushes the store to disk.
    void Save();
    // {"m_data":[entry, ...]}; the pool is not stored.
    [[nodiscard]] Engine::Json ToJson() const;

    // The stored queue, or an empty one. Stored text that is not a queue is
    // logged as "Saved data is corrupted, creating new Queue" and moved to
    // the store's rejected table (Engine::SettingsStore::Reject).
    [[nodiscard]] static TrackEventCacheDataQueue Load();

private:
    // Times stored by an older version, or missing, are taken as now.
    void ReadTimes(std::string_view text);

    struct Entry {
        std::unique_ptr<TrackEventCacheData> data;
        std::string storedText;  // data's compact JSON
        std::int64_t reportedAtMs = 0;
    };

    std::deque<Entry> m_data;
    std::vector<std::unique_ptr<TrackEventCacheData>> m_pool;
    bool m_dirty = false;
};

}  // namespace QModules::Analytics
