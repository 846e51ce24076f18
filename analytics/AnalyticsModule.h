#pragma once
// AnalyticsModule: the analytics facade. Started once per run with
// Initialize(); from then on it receives every event the trackers report,
// attaches the user data of all trackers and hands the event to the adapter
// of its endpoint.
//
// Two gates stand between a tracker and a service:
// - the session gate: an event reported while the analytics session is
//   closed is held in memory and sent right after the next event reported
//   with an open session;
// - the install-parameter gate: until the install parameters have arrived or
//   their wait has timed out, events go to the persistent queue
//   (TrackEventCacheDataQueue); once they can be sent, the queue is drained
//   one event per frame (in LateUpdate) and new events go behind it until it
//   is empty, so events reach the services in the order they were reported.
//   The queue reaches the disk within kQueueSaveDelaySeconds of a change, at
//   a pause and at quit; queued events keep the moment they were reported.
//
// The module is a component on its own object "__AnalyticsModule__", kept
// across scene loads. It forwards the engine's notifications: application
// pause and quit to the session tracker, the frame time to the time spent in
// the game. Destroying the object (the runtime ending) ends the module; a
// later Initialize starts a new one.
//
// Main thread only. The advertising identifier source must be set before
// Initialize (see IAdvertisingIdentifier).

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AScriptableTracker.h"
#include "analytics/AdjustAttribution.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/IAdvertisingIdentifier.h"
#include "analytics/InstallParameters.h"
#include "analytics/ProductInfo.h"
#include "analytics/Subscription.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "analytics/adapters/IAdjustAdapter.h"
#include "analytics/adapters/IAmplitudeAdapter.h"
#include "analytics/adapters/IFacebookAdapter.h"
#include "analytics/adapters/IFirebaseAdapter.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/tasks/Task.h"

namespace QModules::Analytics {

class AnalyticsModule final : public Engine::Component {
public:
    static constexpr std::string_view kObjectName = "__AnalyticsModule__";
    // A queued event is on disk at most this long after it was reported.
    static constexpr double kQueueSaveDelaySeconds = 0.5;

    using DeeplinkCallback = std::function<void(const std::string& deeplinkUrl)>;

    // Starts the module; the task completes once the install parameters can
    // be sent (up to maxWaitForInstallParameters seconds on a fresh install).
    // A failed start is logged as an exception and a cancelled one as the
    // warning "Initialization Canceled!"; the task completes after that line
    // either way. While a start runs, another call waits for the same start;
    // once started, a call logs the error "Analytics Module was already
    // initialized!" and returns a completed task. Call it outside a creation
    // batch (not from Awake or OnEnable while a scene or prefab is built).
    static Engine::Task<void> Initialize(std::optional<std::string> customUserId = std::nullopt);

    // True from the session's opening on.
    [[nodiscard]] static bool isInitialized();
    // The settings of the running module; nullptr before its start.
    [[nodiscard]] static const AnalyticsModuleSettings* settings();

    // Called with the deferred deep link Adjust reports.
    [[nodiscard]] static const DeeplinkCallback& DeferredDeeplinkReceived();
    static void DeferredDeeplinkReceived(DeeplinkCallback callback);

    // The source asked for the advertising identifier at the start; borrowed,
    // it must outlive the module. nullptr makes the start fail.
    static void advertisingIdentifier(IAdvertisingIdentifier* source);

    // A tracker the application owns, served like the settings' trackers
    // (its user data, extra event data and interruption token) by the module
    // started next, and by the running one from now on. Borrowed: remove it
    // before it goes. Adding it twice adds it once.
    static void AddTracker(AScriptableTracker<>& tracker);
    static void RemoveTracker(AScriptableTracker<>& tracker);

    // The user data of every tracker, then the install parameters; empty
    // (after the engine error "Analytics Module needs to be initialized!")
    // before the start. Valid until the next call.
    [[nodiscard]] static const AnalyticsDictionary& GetAllUserData();
    // The value under `key`; none (after a log line) when there is none.
    [[nodiscard]] static AnalyticsValue GetUserData(std::string_view key);

    // Made by Initialize, which is the only way to start a module.
    explicit AnalyticsModule(std::optional<std::string> customUserId);
    ~AnalyticsModule() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct EventCache {
        std::string eventName;
        std::optional<AnalyticsDictionary> eventData;  // none: reported without data
        ETrackingEndpoint endPoint;
    };

    Engine::Routine RunStart();
    // Start steps before and after the wait for the advertising identifier.
    void PrepareStart();
    void OpenSession(const std::string& advertisingIdentifier);
    // Undoes a start that failed or was cancelled, so that a later
    // Initialize starts afresh.
    void Abandon();
    void GatherTrackers();
    void SubscribeToTrackers();
    void CreateAdapters();

    void OnEvenTracked(std::string_view eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint);
    void TrackEvent(std::string_view eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint);
    void InternalTrackEvent(std::string_view eventName, AnalyticsDictionary& userDataDict,
                            const AnalyticsDictionary& eventData, ETrackingEndpoint endPoint);
    void TrackPendingEvent();
    void NoteQueueChanged();
    // Writes the queue once it has waited kQueueSaveDelaySeconds since its
    // first unsaved change, or at once when `now`.
    void SaveQueueWhenDue(bool now);
    void TrackRevenue(std::string_view itemId, int quantity, float priceInUSD);
    void OnAdRevenueTracked(std::optional<double> revenue, std::string_view adRevenueNetwork,
                            std::string_view adRevenueUnit, std::string_view adRevenuePlacement,
                            ETrackingEndpoint endPoint);
    void OnAdjustAttributionChanged(const AdjustAttribution& attribution);
    void OnAdjustDeferredDeeplinkReceived(const std::string& deeplinkUrl);
    void PopulateUserData(AnalyticsDictionary& dictionary);

    std::optional<std::string> m_customUserId;
    Engine::TaskCompletionSource<void> m_started;
    bool m_startBegun = false;

    std::unique_ptr<AnalyticsModuleSettings> m_settings;  // owns the trackers
    TrackEventCacheDataQueue m_eventsToTrack;
    struct QueueClock {
        std::chrono::steady_clock::time_point wall;
        double engine = 0.0;
    };
    std::optional<QueueClock> m_queueChangedAt;  // none: the stored queue is up to date
    std::unique_ptr<InstallParameters> m_installParameters;
    std::vector<AScriptableTracker<>*> m_trackers;  // the settings' trackers, by execution order
    AnalyticsModuleTracker* m_analyticsTracker = nullptr;
    std::deque<EventCache> m_eventsBeforeSession;
    AnalyticsDictionary m_eventDataDict;
    AnalyticsDictionary m_userDataDict;
    bool m_isApplicationPaused = false;

    // Destroyed before what they borrow (settings, trackers, install parameters).
    std::unique_ptr<IAmplitudeAdapter> m_amplitude;
    std::unique_ptr<IFirebaseAdapter> m_firebase;
    std::unique_ptr<IFacebookAdapter> m_facebook;
    std::unique_ptr<IAdjustAdapter> m_adjust;
    std::vector<Subscription> m_subscriptions;  // last: unsubscribed first
};

}  // namespace QModules::Analytics
