#pragma once
// TrackEventCacheDataQueue: the events that wait for the install parameters,
// oldest first, kept in the settings store under "Analytics_Events_To_Track"
// so that they survive restarts.
//
// Spent entries go to a pool and are refilled by the next Enqueue, so a
// steady stream of queued events allocates no new entries. Uses
// Engine::SettingsStore::Current(); main thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/TrackEventCacheData.h"

namespace QModules::Analytics {

class TrackEventCacheDataQueue {
public:
    static constexpr std::string_view kStoreKey = "Analytics_Events_To_Track";

    TrackEventCacheDataQueue();

    [[nodiscard]] std::size_t Count() const { return m_data.size(); }
    // Spent entries waiting for reuse.
    [[nodiscard]] std::size_t PoolCount() const { return m_pool.size(); }

    // Appends one event; the dictionaries are copied.
    void Enqueue(std::string_view eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userDataDict, ETrackingEndpoint endPoint);
    // Removes the oldest event and returns it. The entry stays valid until the
    // next Enqueue, which may reuse it: read it before that.
    // std::logic_error when the queue is empty.
    const TrackEventCacheData& Dequeue();

    // Writes the queue under kStoreKey and flushes the store to disk.
    void Save() const;
    // {"m_data":[entry, ...]}; the pool is not stored.
    [[nodiscard]] Engine::Json ToJson() const;

    // The stored queue, or an empty one. Stored text that is not a queue is
    // logged as "Saved data is corrupted, creating new Queue" and stays in
    // the store until the next Save() overwrites it.
    [[nodiscard]] static TrackEventCacheDataQueue Load();

private:
    std::deque<std::unique_ptr<TrackEventCacheData>> m_data;
    std::vector<std::unique_ptr<TrackEventCacheData>> m_pool;
};

}  // namespace QModules::Analytics
