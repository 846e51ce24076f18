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
// Each event's stamp (EventStamp) is kept beside the queue, in keys of its
// own in queue order: the moment it was reported (<key>_Times, Unix
// milliseconds), its insert id (<key>_Ids) and its session (<key>_Sessions,
// the session's start in Unix milliseconds). The queue's own stored form
// stays as it is.
//
// A dequeued event stays in the stored queue, at its front, until the
// client it was handed to has stored it (HandedOver, ForgetStored): a kill
// before then finds it queued again next time, with the same stamp, and
// never loses it.
//
// Uses Engine::SettingsStore::Current(); main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/EventStamp.h"
#include "analytics/TrackEventCacheData.h"

namespace QModules::Analytics {

// Where a dequeued event went: the client of `endPoint`, as its `number`th
// record. It is safe once that client has stored so many.
struct HandOverTicket {
    ETrackingEndpoint endPoint = ETrackingEndpoint::AMPLITUDE;
    std::uint64_t number = 0;
};

class TrackEventCacheDataQueue {
public:
    static constexpr std::string_view kStoreKey = "Analytics_Events_To_Track";
    static constexpr std::string_view kTimesStoreKey = "Analytics_Events_To_Track_Times";
    static constexpr std::string_view kIdsStoreKey = "Analytics_Events_To_Track_Ids";
    static constexpr std::string_view kSessionsStoreKey = "Analytics_Events_To_Track_Sessions";

    // A queue stored under `storeKey` (its stamps under <storeKey>_Times,
    // _Ids and _Sessions).
    explicit TrackEventCacheDataQueue(std::string_view storeKey = kStoreKey);

    [[nodiscard]] std::size_t Count() const { return m_data.size(); }
    // Spent entries waiting for reuse.
    [[nodiscard]] std::size_t PoolCount() const { return m_pool.size(); }
    // Dequeued events not yet known to be stored by their client.
    [[nodiscard]] std::size_t HandedOverCount() const { return m_handedOver.size(); }

    // Appends one event; the dictionaries are copied.
    void Enqueue(std::string_view eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userDataDict, ETrackingEndpoint endPoint, EventStamp stamp);
    // Removes the oldest event and returns it. The entry stays valid until the
    // next Enqueue, which may reuse it: read it before that. Its stored form
    // stays until ForgetStored. std::logic_error when the queue is empty.
    const TrackEventCacheData& Dequeue();
    // The ticket of the event dequeued last. An event dequeued without one
    // (its hand-over failed) is forgotten by the next ForgetStored.
    void HandedOver(HandOverTicket ticket);
    // Forgets the dequeued events whose ticket `isStored` confirms; how many.
    std::size_t ForgetStored(const std::function<bool(const HandOverTicket&)>& isStored);
    // The oldest event's stamp; std::logic_error when the queue is empty.
    [[nodiscard]] const EventStamp& FrontStamp() const;

    // Changed since the last Save().
    [[nodiscard]] bool IsDirty() const { return m_dirty; }
    // Writes the queue, dequeued events not yet stored first, under its key
    // (and the stamps beside it) and flushes the store to disk.
    void Save();
    // {"m_data":[entry, ...]}; the pool is not stored.
    [[nodiscard]] Engine::Json ToJson() const;

    // The queue stored under `storeKey`, or an empty one. Stored text that is
    // not a queue is logged as "Saved data is corrupted, creating new Queue"
    // and moved to the store's rejected table (Engine::SettingsStore::Reject).
    // Stamps that are missing (an older version) or unreadable: reported
    // now, a new id, no session.
    [[nodiscard]] static TrackEventCacheDataQueue Load(std::string_view storeKey = kStoreKey);

private:
    void ReadStamps();

    struct Entry {
        std::unique_ptr<TrackEventCacheData> data;
        std::string storedText;  // data's compact JSON
        EventStamp stamp;
    };
    struct HandedOverEntry {
        std::string storedText;
        EventStamp stamp;
        std::optional<HandOverTicket> ticket;
    };

    std::string m_storeKey;
    std::deque<HandedOverEntry> m_handedOver;
    std::deque<Entry> m_data;
    std::vector<std::unique_ptr<TrackEventCacheData>> m_pool;
    bool m_dirty = false;
};

}  // namespace QModules::Analytics
