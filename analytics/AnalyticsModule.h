#pragma once
// AnalyticsModule: the analytics facade. Set up once with Setup(), started
// once per run with Initialize(); from then on it receives every event the
// trackers report, attaches the user data of all trackers and hands the
// event to the adapter of its endpoint.
//
//   static MyAdvertisingId advertisingId;  // IAdvertisingIdentifier
//   AnalyticsModule::Setup({
//       .settingsFile = "content/Analytics/Settings.json",  // or the resource "Analytics/Settings"
//       .store = &settingsStore,                             // or Engine::SettingsStore::Current()
//       .advertisingIdentifier = &advertisingId,
//       .trackers = {{"MyGameTracker", [] { return std::make_unique<MyGameTracker>(); }}},
//   });
//   ...
//   const bool started = co_await AnalyticsModule::Initialize();
//
// Events reported after Setup and before the start is complete are held
// (EventsBeforeStart) and go out once it is; without Setup such a report is
// an error that drops the event.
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
//   a pause and at quit; queued events keep the moment they were reported,
//   their insert id and their session (EventStamp). A queued event leaves
//   the stored queue only once the client it went to has stored it, so a
//   kill during the drain neither loses an event nor sends it under a new
//   id.
//
// The module is a component on its own object "__AnalyticsModule__", kept
// across scene loads. It forwards the engine's notifications: application
// pause and quit to the session tracker, the frame time to the time spent in
// the game. Destroying the object (the runtime ending) ends the module; a
// later Initialize starts a new one.
//
// Main thread only.

#include <chrono>
#include <deque>
#include <filesystem>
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
#include "analytics/EventStamp.h"
#include "analytics/IAdvertisingIdentifier.h"
#include "analytics/IDeviceInfo.h"
#include "analytics/InstallParameters.h"
#include "analytics/ProductInfo.h"
#include "analytics/Subscription.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "analytics/TrackerCatalog.h"
#include "analytics/adapters/IAdjustAdapter.h"
#include "analytics/adapters/IAmplitudeAdapter.h"
#include "analytics/adapters/IFacebookAdapter.h"
#include "analytics/adapters/IFirebaseAdapter.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tasks/Task.h"

namespace QModules::Analytics {

// What the module needs of the application, given once to
// AnalyticsModule::Setup before Initialize.
struct AnalyticsSetup {
    // The module's settings, a file of the form of
    // content/Analytics/Settings.json; empty: the resource
    // "Analytics/Settings". A file that is missing or bad makes Initialize
    // fail.
    std::filesystem::path settingsFile{};
    // Where the module keeps what it must remember (its queue, the trackers'
    // user data; the vendor clients keep their files in the store's data
    // dir). It becomes Engine::SettingsStore::Current() when no store is;
    // nullptr: the current store. Borrowed.
    Engine::SettingsStore* store = nullptr;
    // Asked for the device's advertising identifier at the start; required
    // (without it Initialize fails and nothing is held). Borrowed: it must
    // outlive the module.
    IAdvertisingIdentifier* advertisingIdentifier = nullptr;
    // Trackers the settings may list by name ("trackers": [...]), besides
    // "AnalyticsModuleTracker" (TrackerCatalog).
    std::vector<std::pair<std::string, TrackerCatalog::Factory>> trackers{};
    // The application's and the device's facts; nullptr keeps the
    // desktop's (AnalyticsPlatform). Borrowed.
    const IDeviceInfo* device = nullptr;
};

class AnalyticsModule final : public Engine::Component {
public:
    static constexpr std::string_view kObjectName = "__AnalyticsModule__";
    // A queued event is on disk at most this long after it was reported.
    static constexpr double kQueueSaveDelaySeconds = 0.5;

    using DeeplinkCallback = std::function<void(const std::string& deeplinkUrl)>;

    // Takes the application's part (AnalyticsSetup) and, with an advertising
    // identifier given, holds from now on what trackers report before the
    // start. std::invalid_argument when `setup.store` is not the current
    // store while another one is. A later call replaces the set-up; one
    // without an advertising identifier undoes it.
    static void Setup(AnalyticsSetup setup);

    // Starts the module; the task completes once the install parameters can
    // be sent (up to maxWaitForInstallParameters seconds on a fresh install),
    // with true, or with false once a failed start has been logged as an
    // exception (settings missing or bad, no advertising identifier, ...) or
    // a cancelled one as the warning "Initialization Canceled!". While a
    // start runs, another call waits for the same start; once started, a
    // call logs the error "Analytics Module was already initialized!" and
    // returns a task completed with true. Call it outside a creation batch
    // (not from Awake or OnEnable while a scene or prefab is built).
    static Engine::Task<bool> Initialize(std::optional<std::string> customUserId = std::nullopt);

    // True from the session's opening on.
    [[nodiscard]] static bool isInitialized();
    // The settings of the running module; nullptr before its start.
    [[nodiscard]] static const AnalyticsModuleSettings* settings();

    // Called with the deferred deep link Adjust reports.
    [[nodiscard]] static const DeeplinkCallback& DeferredDeeplinkReceived();
    static void DeferredDeeplinkReceived(DeeplinkCallback callback);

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
    // `held`: the stamp of an event held before the start, which then goes
    // to the queue whatever the gates say.
    void TrackEvent(std::string_view eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint,
                    const EventStamp* held = nullptr);
    [[nodiscard]] HandOverTicket InternalTrackEvent(std::string_view eventName, AnalyticsDictionary& userDataDict,
                                                    const AnalyticsDictionary& eventData, ETrackingEndpoint endPoint,
                                                    const EventStamp& stamp);
    void TrackPendingEvent();
    void TrackEventsBeforeStart();
    // The current session's id for a new event's stamp.
    [[nodiscard]] std::int64_t SessionId();
    [[nodiscard]] bool IsStored(const HandOverTicket& ticket) const;
    void NoteQueueChanged();
    void ForgetStoredEvents();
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
