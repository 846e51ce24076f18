#pragma once
// EventsBeforeStart: the events trackers report before the analytics module
// has started (a consent popup in the menu), held for it.
//
// Listening, it is the trackers' subscriber until the module's start takes
// over; without it such a report is an error that drops the event. Held
// events are stored at once under kStoreKey, as a queue of the module's own
// form without user data (TrackEventCacheDataQueue), with the moment each
// was reported and an insert id, so that a run that quits or dies before the
// module starts loses none: the module takes them when it has started, in
// this run or a later one, and gives them the user data of that moment.
//
// Bounded: beyond kCapacity held events the oldest are dropped, with a
// warning. Uses Engine::SettingsStore::Current(); main thread only.

#include <cstddef>
#include <string_view>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/ETrackingEndpoint.h"
#include "analytics/Subscription.h"
#include "analytics/TrackEventCacheDataQueue.h"

namespace QModules::Analytics {

class EventsBeforeStart {
public:
    static constexpr std::string_view kStoreKey = "Analytics_Events_Before_Start";
    static constexpr std::size_t kCapacity = 1000;

    // Subscribes to the trackers' events (once).
    void Listen();
    void StopListening() { m_subscription.Reset(); }
    [[nodiscard]] bool isListening() const { return m_subscription.IsActive(); }

    void Hold(std::string_view eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint);
    // Every event held so far, oldest first. They stay stored until Forget.
    [[nodiscard]] static TrackEventCacheDataQueue Held();
    // Drops what is stored (the module has queued it).
    static void Forget();

private:
    Subscription m_subscription;
};

}  // namespace QModules::Analytics
