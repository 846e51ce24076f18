#include "analytics/EventsBeforeStart.h"

#include "analytics/AScriptableTracker.h"
#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/vendors/RecordJson.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

void EventsBeforeStart::Listen() {
    if (isListening()) return;
    m_subscription = AScriptableTracker<>::onEventTracked().Subscribe(
        [this](std::string_view eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint) {
            Hold(eventName, eventData, endPoint);
        });
}

void EventsBeforeStart::Hold(std::string_view eventName, const AnalyticsDictionary* eventData,
                             ETrackingEndpoint endPoint) {
    TrackEventCacheDataQueue held = Held();
    held.Enqueue(eventName, eventData, nullptr, endPoint,
                 {Vendors::NewUniqueId(), AnalyticsPlatform::timeProvider().time(), EventStamp::kNoSession});
    std::size_t dropped = 0;
    for (; held.Count() > kCapacity; ++dropped) static_cast<void>(held.Dequeue());
    held.ForgetStored([](const HandOverTicket&) { return true; });
    if (dropped > 0) {
        AnalyticsDebug::LogWarning("More than " + std::to_string(kCapacity) +
                                   " events wait for the Analytics Module to start: the oldest dropped");
    }
    held.Save();
}

TrackEventCacheDataQueue EventsBeforeStart::Held() { return TrackEventCacheDataQueue::Load(kStoreKey); }

void EventsBeforeStart::Forget() {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    for (const char* part : {"", "_Times", "_Ids", "_Sessions"}) store.DeleteKey(std::string(kStoreKey) + part);
    store.Save();
}

}  // namespace QModules::Analytics
