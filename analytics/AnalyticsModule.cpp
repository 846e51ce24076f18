#include "analytics/AnalyticsModule.h"

#include <algorithm>
#include <stdexcept>

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/CustomTimeProvider.h"
#include "analytics/EventsBeforeStart.h"
#include "analytics/UserDataLoader.h"
#include "analytics/adapters/AdjustAdapterDisabled.h"
#include "analytics/adapters/AdjustAdapterEnabled.h"
#include "analytics/adapters/AmplitudeAdapterDisabled.h"
#include "analytics/adapters/AmplitudeAdapterEnabled.h"
#include "analytics/adapters/FacebookAdapterDisabled.h"
#include "analytics/adapters/FacebookAdapterEnabled.h"
#include "analytics/adapters/FirebaseAdapterDisabled.h"
#include "analytics/adapters/FirebaseAdapterEnabled.h"
#include "analytics/vendors/RecordJson.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace QModules::Analytics {

namespace {

// The module's process-wide state.
struct Shared {
    Engine::WeakRef<AnalyticsModule> instance;
    bool isInitialized = false;
    AnalyticsModule::DeeplinkCallback deferredDeeplinkReceived;
    IAdvertisingIdentifier* advertisingIdentifier = nullptr;
    std::filesystem::path settingsFile;
    EventsBeforeStart eventsBeforeStart;
    AnalyticsDictionary allUserData;
    // Borrowed, and kept apart from the instance so that trackers added before a start, or left
    // from an earlier one, are picked up by GatherTrackers.
    std::vector<AScriptableTracker<>*> addedTrackers;
};

// Stable, so trackers of equal order keep their listing order: A, B, C with orders 0, -5, 0 become
// B, A, C.
void SortByExecutionOrder(std::vector<AScriptableTracker<>*>& trackers) {
    std::ranges::stable_sort(trackers, {}, [](const AScriptableTracker<>* tracker) { return tracker->executionOrder(); });
}

Shared& Module() {
    static Shared shared;
    return shared;
}

// Whether the start succeeded, after the line a failed or cancelled one gets.
bool LogOutcome(const Engine::Task<void>& start) {
    if (start.IsFaulted()) {
        AnalyticsDebug::LogException(start.Exception());
    } else if (start.IsCanceled()) {
        AnalyticsDebug::LogWarning("Initialization Canceled!");
    }
    return start.IsCompletedSuccessfully();
}

}  // namespace

void AnalyticsModule::Setup(AnalyticsSetup setup) {
    if (setup.store != nullptr) {
        const Engine::SettingsStore* current = Engine::SettingsStore::TryCurrent();
        if (current == nullptr) {
            Engine::SettingsStore::SetCurrent(setup.store);
        } else if (current != setup.store) {
            throw std::invalid_argument("AnalyticsSetup.store: another settings store is the current one");
        }
    }
    Shared& shared = Module();
    shared.settingsFile = std::move(setup.settingsFile);
    shared.advertisingIdentifier = setup.advertisingIdentifier;
    for (auto& [name, factory] : setup.trackers) TrackerCatalog::Register(std::move(name), std::move(factory));
    if (setup.device != nullptr) AnalyticsPlatform::Install(nullptr, setup.device);
    // A running module is the trackers' subscriber already.
    if (shared.advertisingIdentifier != nullptr && shared.instance.get() == nullptr) {
        shared.eventsBeforeStart.Listen();
    } else if (shared.advertisingIdentifier == nullptr) {
        shared.eventsBeforeStart.StopListening();
    }
}

Engine::Task<bool> AnalyticsModule::Initialize(std::optional<std::string> customUserId) {
    Shared& shared = Module();
    Engine::Task<void> start = Engine::CompletedTask();
    if (shared.isInitialized) {
        AnalyticsDebug::LogError("Analytics Module was already initialized!");
    } else if (AnalyticsModule* running = shared.instance.get()) {
        // A second module would subscribe twice and send every event twice.
        start = running->m_started.task();
    } else {
        Engine::SceneManager& scenes = Engine::Scenes();
        Engine::GameObject& object = scenes.activeScene().CreateGameObject(std::string(kObjectName));
        scenes.DontDestroyOnLoad(object);
        AnalyticsModule& module = object.AddComponent<AnalyticsModule>(std::move(customUserId));
        start = module.m_started.task();
    }

    if (start.IsCompleted()) return Engine::FromResult(LogOutcome(start));
    Engine::TaskCompletionSource<bool> done;
    start.ContinueWith([done](const Engine::Task<void>& finished) mutable { done.TrySetResult(LogOutcome(finished)); });
    return done.task();
}

bool AnalyticsModule::isInitialized() { return Module().isInitialized; }

// Null while no module exists and until PrepareStart has loaded the settings.
const AnalyticsModuleSettings* AnalyticsModule::settings() {
    const AnalyticsModule* instance = Module().instance.get();
    return instance != nullptr ? instance->m_settings.get() : nullptr;
}

const AnalyticsModule::DeeplinkCallback& AnalyticsModule::DeferredDeeplinkReceived() {
    return Module().deferredDeeplinkReceived;
}

void AnalyticsModule::DeferredDeeplinkReceived(DeeplinkCallback callback) {
    Module().deferredDeeplinkReceived = std::move(callback);
}

// The tracker must stay alive until RemoveTracker. Added before the trackers are gathered, it is
// only remembered; added between gathering and the opening of the session, it joins the running
// list and OpenSession initializes it; added later, it is initialized here.
void AnalyticsModule::AddTracker(AScriptableTracker<>& tracker) {
    Shared& shared = Module();
    // A tracker listed twice would populate the user data twice, and a repeated key is an error
    // there.
    if (std::ranges::find(shared.addedTrackers, &tracker) != shared.addedTrackers.end()) return;
    shared.addedTrackers.push_back(&tracker);
    AnalyticsModule* instance = shared.instance.get();
    // A null session tracker means GatherTrackers has not finished, and it will read addedTrackers
    // itself.
    if (instance == nullptr || instance->m_analyticsTracker == nullptr) return;
    instance->m_trackers.push_back(&tracker);
    SortByExecutionOrder(instance->m_trackers);
    if (shared.isInitialized) tracker.Initialize();
}

void AnalyticsModule::RemoveTracker(AScriptableTracker<>& tracker) {
    Shared& shared = Module();
    std::erase(shared.addedTrackers, &tracker);
    if (AnalyticsModule* instance = shared.instance.get()) std::erase(instance->m_trackers, &tracker);
}

// The result refers to one shared dictionary that the next call, including one through
// GetUserData, clears and refills. Copy it to keep it. It is empty while the module is not
// initialized.
const AnalyticsDictionary& AnalyticsModule::GetAllUserData() {
    Shared& shared = Module();
    shared.allUserData.Clear();
    AnalyticsModule* instance = shared.instance.get();
    if (shared.isInitialized && instance != nullptr) {
        instance->PopulateUserData(shared.allUserData);
        instance->m_installParameters->Populate(shared.allUserData);
    } else {
        Engine::Log::Error("Analytics Module needs to be initialized!");
    }
    return shared.allUserData;
}

// Rebuilds the whole dictionary for a single key, so a caller that needs several values does
// better with one GetAllUserData call. A missing key gives a default-constructed value.
AnalyticsValue AnalyticsModule::GetUserData(std::string_view key) {
    const AnalyticsValue* value = GetAllUserData().Find(key);
    if (value == nullptr) {
        AnalyticsDebug::Log("Not found value for key: " + std::string(key));
        return {};
    }
    return *value;
}

AnalyticsModule::AnalyticsModule(std::optional<std::string> customUserId) : m_customUserId(std::move(customUserId)) {
    m_eventDataDict.Reserve(1);
    m_userDataDict.Reserve(1);
}

AnalyticsModule::~AnalyticsModule() = default;

void AnalyticsModule::OnEnable() {
    // The component can be enabled again after a pause in its life, but the start runs once per
    // component.
    if (m_startBegun) return;
    m_startBegun = true;
    Module().instance = *this;
    Engine::StartRoutine(*this, RunStart());
}

void AnalyticsModule::OnDisable() {
    // The start routine stops with its owner; whoever waits for it is told.
    if (!m_started.task().IsCompleted()) {
        // Tearing down before the task is canceled means that whoever continues from the task
        // finds the module already uninitialized. RunStart's handlers keep the same order.
        Abandon();
        m_started.TrySetCanceled();
    }
}

void AnalyticsModule::OnDestroy() {
    Shared& shared = Module();
    // Forgetting the instance first limits the Abandon call below to dropping subscriptions and
    // adapters; its request to destroy the scene object is skipped. The comparison leaves the
    // state alone when another module is registered.
    if (shared.instance.get() == this) {
        shared.instance = nullptr;
        shared.isInitialized = false;
    }
    // Here rather than in the destructor: the Adjust adapter destroys its
    // scene object, which the engine only does while it handles destruction.
    Abandon();
}

Engine::Routine AnalyticsModule::RunStart() {
    try {
        PrepareStart();
        IAdvertisingIdentifier* source = Module().advertisingIdentifier;
        if (source == nullptr) {
            throw std::logic_error(
                "No advertising identifier source: give AnalyticsSetup.advertisingIdentifier to AnalyticsModule::Setup "
                "before Initialize");
        }
        const Engine::Task<std::string> identifier = source->GetAsync();
        const std::string advertisingIdentifier = co_await identifier;
        m_facebook->SetCollectAdvertiserID(source->isTrackingAllowed());
        OpenSession(advertisingIdentifier);
        const Engine::Task<void> canBeSent = m_installParameters->waitUntilCanBeSent();
        co_await canBeSent;
        m_started.TrySetResult();
    } catch (const Engine::TaskCanceledException&) {
        Abandon();
        m_started.TrySetCanceled();
    } catch (...) {
        Abandon();
        m_started.TrySetException(std::current_exception());
    }
}

void AnalyticsModule::PrepareStart() {
    const std::filesystem::path& settingsFile = Module().settingsFile;
    m_settings = settingsFile.empty() ? AnalyticsModuleSettings::Load() : AnalyticsModuleSettings::LoadFile(settingsFile);
    m_eventsToTrack = TrackEventCacheDataQueue::Load();
    m_installParameters = UserDataLoader::Load<InstallParameters>(InstallParameters::kStoreKey);
    AnalyticsDebug::Log("Pending events? " + std::to_string(m_eventsToTrack.Count()) +
                        "\nhave install parameters been received? " +
                        std::string(BoolText(m_installParameters->haveBeenReceived())));
    GatherTrackers();
    SubscribeToTrackers();
    CreateAdapters();
    m_adjust->DeferredDeeplinkReceived(
        [this](const std::string& deeplinkUrl) { OnAdjustDeferredDeeplinkReceived(deeplinkUrl); });
}

void AnalyticsModule::OpenSession(const std::string& advertisingIdentifier) {
    m_analyticsTracker->SetIDFA_GAID(advertisingIdentifier);
    m_amplitude->Initialize();
    m_firebase->Initialize();
    m_facebook->Initialize();
    m_adjust->Initialize(*m_installParameters);
    m_analyticsTracker->StartSession();
    Module().isInitialized = true;
    for (AScriptableTracker<>* tracker : m_trackers) tracker->Initialize();
    TrackEventsBeforeStart();
}

void AnalyticsModule::TrackEventsBeforeStart() {
    TrackEventCacheDataQueue held = EventsBeforeStart::Held();
    if (held.Count() == 0) return;
    while (held.Count() > 0) {
        const EventStamp stamp = held.FrontStamp();
        const TrackEventCacheData& event = held.Dequeue();
        const std::string eventName = event.eventName();
        const AnalyticsDictionary eventData = event.GetEventData();
        TrackEvent(eventName, &eventData, event.endPoint(), &stamp);
    }
    // On disk in the queue before they leave the store they were held in.
    SaveQueueWhenDue(true);
    EventsBeforeStart::Forget();
}

void AnalyticsModule::Abandon() {
    m_subscriptions.clear();
    m_adjust.reset();
    m_facebook.reset();
    m_firebase.reset();
    m_amplitude.reset();
    // A start that fails after the session opened (a tracker's Initialize)
    // leaves the module uninitialized as well.
    Shared& shared = Module();
    if (shared.instance.get() == this) {
        shared.instance = nullptr;
        shared.isInitialized = false;
        if (!gameObject().IsDestroyPending()) Engine::Destroy(gameObject());
    }
    // Until a later start, reports are held again.
    if (shared.advertisingIdentifier != nullptr) shared.eventsBeforeStart.Listen();
}

void AnalyticsModule::GatherTrackers() {
    AnalyticsDebug::Log("Getting Trackers");
    m_trackers.clear();
    for (const auto& tracker : m_settings->trackers) m_trackers.push_back(tracker.get());
    for (AScriptableTracker<>* tracker : Module().addedTrackers) m_trackers.push_back(tracker);
    // The first match becomes the session tracker, and settings trackers come before added ones.
    const auto sessionTracker = std::ranges::find_if(m_trackers, [](AScriptableTracker<>* tracker) {
        return dynamic_cast<AnalyticsModuleTracker*>(tracker) != nullptr;
    });
    if (sessionTracker == m_trackers.end()) {
        throw std::runtime_error("The analytics settings list no AnalyticsModuleTracker among their trackers");
    }
    // Read through the iterator before the sort below, which may move another tracker into that
    // position.
    m_analyticsTracker = static_cast<AnalyticsModuleTracker*>(*sessionTracker);
    m_analyticsTracker->maxSessionPauseTime(m_settings->maxSessionPauseTime);
    SortByExecutionOrder(m_trackers);
}

void AnalyticsModule::SubscribeToTrackers() {
    Module().eventsBeforeStart.StopListening();
    m_subscriptions.push_back(AScriptableTracker<>::onRevenueTracked().Subscribe(
        [this](std::string_view itemId, int quantity, float priceInUsd) {
            TrackRevenue(itemId, quantity, priceInUsd);
        }));
    m_subscriptions.push_back(AScriptableTracker<>::onEventTracked().Subscribe(
        [this](std::string_view eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint) {
            OnEvenTracked(eventName, eventData, endPoint);
        }));
    m_subscriptions.push_back(AScriptableTracker<>::onAdRevenueTracked().Subscribe(
        [this](std::optional<double> revenue, std::string_view network, std::string_view unit,
               std::string_view placement,
               ETrackingEndpoint endPoint) { OnAdRevenueTracked(revenue, network, unit, placement, endPoint); }));
}

// A service that is switched off gets a disabled adapter rather than a null pointer, so the
// tracking code calls the adapters without checking the settings.
void AnalyticsModule::CreateAdapters() {
    const AnalyticsModuleSettings& settings = *m_settings;
    if (settings.enableAmplitudeAndroid) {
        m_amplitude = std::make_unique<AmplitudeAdapterEnabled>(settings, m_customUserId);
    } else {
        m_amplitude = std::make_unique<AmplitudeAdapterDisabled>();
    }
    if (settings.enableFirebaseAndroid) {
        m_firebase = std::make_unique<FirebaseAdapterEnabled>();
    } else {
        m_firebase = std::make_unique<FirebaseAdapterDisabled>();
    }
    if (settings.enableFacebookAndroid) {
        m_facebook = std::make_unique<FacebookAdapterEnabled>(settings);
    } else {
        m_facebook = std::make_unique<FacebookAdapterDisabled>();
    }
    if (settings.enableAdjustAndroid) {
        m_adjust = std::make_unique<AdjustAdapterEnabled>(
            settings, *m_analyticsTracker,
            [this](const AdjustAttribution& attribution) { OnAdjustAttributionChanged(attribution); });
    } else {
        m_adjust = std::make_unique<AdjustAdapterDisabled>();
    }
}

// The first event after the session opens goes ahead of the held ones: with A and B reported
// before the session and C after it, the order is C, A, B.
void AnalyticsModule::OnEvenTracked(std::string_view eventName, const AnalyticsDictionary* eventData,
                                    ETrackingEndpoint endPoint) {
    if (!m_analyticsTracker->hasOpenSession()) {
        // The name and data are borrowed for the call, so the held entry needs its own copies. A
        // null dictionary is kept as nullopt and becomes null again on replay.
        m_eventsBeforeSession.push_back(
            {std::string(eventName), eventData ? std::optional(*eventData) : std::nullopt, endPoint});
        return;
    }
    TrackEvent(eventName, eventData, endPoint);
    // One at a time: an event that fails leaves the later ones held.
    while (!m_eventsBeforeSession.empty()) {
        const EventCache held = std::move(m_eventsBeforeSession.front());
        // Removed before it is tracked, so an event that throws is not tried again.
        m_eventsBeforeSession.pop_front();
        TrackEvent(held.eventName, held.eventData ? &*held.eventData : nullptr, held.endPoint);
    }
}

void AnalyticsModule::TrackEvent(std::string_view eventName, const AnalyticsDictionary* eventData,
                                 ETrackingEndpoint endPoint, const EventStamp* held) {
    const bool canBeSent = m_installParameters->canBeSent();
    AnalyticsDebug::LogFormat(
        "TrackEvent [{0}]: {1} :: Install Parameters: Have been received? {2} :: Can be sent? {3}", ToString(endPoint),
        eventName, BoolText(m_installParameters->haveBeenReceived()), BoolText(canBeSent));
    m_eventDataDict.Clear();
    if (eventData != nullptr) {
        for (const auto& [key, value] : *eventData) m_eventDataDict.Add(key, value);
    }
    m_userDataDict.Clear();
    for (AScriptableTracker<>* tracker : m_trackers) {
        tracker->OnBeforeTrackEvent(eventName);
        tracker->PopulateExtraEventData(eventName, m_eventDataDict);
        tracker->GetUserData().Populate(m_userDataDict);
    }
    EventStamp stamp = held != nullptr
                           ? *held
                           : EventStamp{Vendors::NewUniqueId(), AnalyticsPlatform::timeProvider().time(), SessionId()};
    if (held != nullptr) stamp.sessionId = SessionId();
    if (held != nullptr || !canBeSent || m_eventsToTrack.Count() > 0) {
        // Written to disk within kQueueSaveDelaySeconds (SaveQueueWhenDue),
        // not here: rewriting a long queue per report would stall the frame.
        m_eventsToTrack.Enqueue(eventName, &m_eventDataDict, &m_userDataDict, endPoint, std::move(stamp));
        NoteQueueChanged();
        return;
    }
    static_cast<void>(InternalTrackEvent(eventName, m_userDataDict, m_eventDataDict, endPoint, stamp));
}

std::int64_t AnalyticsModule::SessionId() {
    const std::int64_t sessionStart = m_analyticsTracker->userData().lastSessionDateTime;
    return sessionStart > 0 ? ToUnixMilliseconds(FromDateValue(sessionStart)) : EventStamp::kNoSession;
}

bool AnalyticsModule::IsStored(const HandOverTicket& ticket) const {
    switch (ticket.endPoint) {
        case ETrackingEndpoint::AMPLITUDE:
            return m_amplitude == nullptr || m_amplitude->delivery().stored >= ticket.number;
        case ETrackingEndpoint::ADJUST:
            return m_adjust == nullptr || m_adjust->delivery().stored >= ticket.number;
        case ETrackingEndpoint::FIREBASE:
            break;
    }
    return true;
}

HandOverTicket AnalyticsModule::InternalTrackEvent(std::string_view eventName, AnalyticsDictionary& userDataDict,
                                                   const AnalyticsDictionary& eventData, ETrackingEndpoint endPoint,
                                                   const EventStamp& stamp) {
    if constexpr (AnalyticsDebug::kLogEnabled) {
        std::string line =
            "InternalTrackEvent [" + ToString(endPoint) + "]: " + std::string(eventName) + "\nEventData:\n";
        for (const auto& [key, value] : eventData) line.append(key).append(": ").append(value.ToText()).append("\n");
        AnalyticsDebug::Log(line);
    }
    switch (endPoint) {
        case ETrackingEndpoint::AMPLITUDE:
            m_installParameters->Populate(userDataDict);
            m_amplitude->TrackEvent(eventName, eventData, userDataDict, stamp);
            return {endPoint, m_amplitude->delivery().handedOver};
        case ETrackingEndpoint::FIREBASE:
            m_firebase->TrackEvent(eventName, eventData);
            break;
        case ETrackingEndpoint::ADJUST:
            m_adjust->TrackEvent(eventName, eventData, stamp);
            return {endPoint, m_adjust->delivery().handedOver};
    }
    return {endPoint, 0};
}

void AnalyticsModule::TrackPendingEvent() {
    if (m_eventsToTrack.Count() == 0 || !m_installParameters->canBeSent()) return;
    const EventStamp stamp = m_eventsToTrack.FrontStamp();
    const CustomTimeProvider reportedAt(stamp.reportedAt);
    const TrackEventCacheData& pending = m_eventsToTrack.Dequeue();
    NoteQueueChanged();
    const std::string eventName = pending.eventName();
    const ETrackingEndpoint endPoint = pending.endPoint();
    AnalyticsDictionary userData = pending.GetUserData();
    const AnalyticsDictionary eventData = pending.GetEventData();
    AnalyticsDebug::Log("Track Pending Event: " + eventName +
                        " :: Remaining: " + std::to_string(m_eventsToTrack.Count()));
    // The services date the event by the moment it was reported, not now.
    const AnalyticsPlatform::Scoped clock(reportedAt, AnalyticsPlatform::device());
    m_eventsToTrack.HandedOver(InternalTrackEvent(eventName, userData, eventData, endPoint, stamp));
}

void AnalyticsModule::NoteQueueChanged() {
    // Later changes do not move the deadline: after changes at seconds 10 and 11 the delay still
    // counts from 10, so a steady flow of events cannot put off the save forever.
    if (m_queueChangedAt) return;
    m_queueChangedAt = QueueClock{std::chrono::steady_clock::now(), Engine::Time::realtimeSinceStartup()};
}

void AnalyticsModule::ForgetStoredEvents() {
    // The stored queue shrinks only by events their client has stored.
    if (m_eventsToTrack.ForgetStored([this](const HandOverTicket& ticket) { return IsStored(ticket); }) > 0) {
        NoteQueueChanged();
    }
}

void AnalyticsModule::SaveQueueWhenDue(bool now) {
    ForgetStoredEvents();
    if (!m_queueChangedAt) return;
    // Both clocks: the engine's may be virtual (headless, tests) and run
    // faster or slower than the wall.
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_queueChangedAt->wall).count();
    const double engineSeconds = Engine::Time::realtimeSinceStartup() - m_queueChangedAt->engine;
    if (!now && wallSeconds < kQueueSaveDelaySeconds && engineSeconds < kQueueSaveDelaySeconds) return;
    m_queueChangedAt.reset();
    m_eventsToTrack.Save();
}

// Purchases go straight to Amplitude, without the session hold, the queue or the trackers' user
// data.
void AnalyticsModule::TrackRevenue(std::string_view itemId, int quantity, float priceInUSD) {
    AnalyticsDebug::LogFormat("TrackRevenue [{0}]:\nQuantity: {1}\nPrice in USD: {2}", itemId, quantity, priceInUSD);
    m_amplitude->TrackRevenue(itemId, quantity, priceInUSD);
}

void AnalyticsModule::OnAdRevenueTracked(std::optional<double> revenue, std::string_view adRevenueNetwork,
                                         std::string_view adRevenueUnit, std::string_view adRevenuePlacement,
                                         ETrackingEndpoint endPoint) {
    switch (endPoint) {
        case ETrackingEndpoint::AMPLITUDE:
            AnalyticsDebug::LogError("Amplitude ad revenue tracking is not supported.");
            break;
        case ETrackingEndpoint::FIREBASE:
            AnalyticsDebug::LogError("Firebase ad revenue tracking is not supported.");
            break;
        case ETrackingEndpoint::ADJUST:
            // A report without a revenue is still sent, with an amount of 0.0.
            m_adjust->TrackAdRevenue({
                .source = "ironsource_sdk",
                .revenue = revenue.value_or(0.0),
                .currency = "USD",
                .adRevenueNetwork = std::string(adRevenueNetwork),
                .adRevenueUnit = std::string(adRevenueUnit),
                .adRevenuePlacement = std::string(adRevenuePlacement),
            });
            break;
    }
}

void AnalyticsModule::OnAdjustAttributionChanged(const AdjustAttribution& attribution) {
    m_analyticsTracker->OnInstallParametersReceived();
    m_installParameters->UpdateWithAdjustAttribution(attribution);
}

void AnalyticsModule::OnAdjustDeferredDeeplinkReceived(const std::string& deeplinkUrl) {
    // The callback is looked up when the link arrives, so it may be set after the start; with none
    // set, the link is dropped.
    if (const DeeplinkCallback& callback = Module().deferredDeeplinkReceived) callback(deeplinkUrl);
}

void AnalyticsModule::PopulateUserData(AnalyticsDictionary& dictionary) {
    for (AScriptableTracker<>* tracker : m_trackers) tracker->GetUserData().Populate(dictionary);
}

void AnalyticsModule::Update() {
    // Time counts only once the session is open, and no longer after the module is abandoned.
    if (Module().isInitialized && m_analyticsTracker != nullptr) {
        m_analyticsTracker->UpdateTimeSpentInGame(Engine::Time::deltaTime());
    }
}

void AnalyticsModule::LateUpdate() {
    if (!m_installParameters || !m_amplitude) return;
    try {
        TrackPendingEvent();
    } catch (...) {
        // The event is lost either way; the store must not offer it again.
        SaveQueueWhenDue(true);
        throw;
    }
    ForgetStoredEvents();
    // An empty queue costs nothing to write, and the next run must not send
    // again what went out.
    SaveQueueWhenDue(m_eventsToTrack.Count() == 0 && m_eventsToTrack.HandedOverCount() == 0);
}

void AnalyticsModule::OnApplicationPause(bool paused) {
    // A notice that repeats the current state is ignored, so a session is not paused or resumed
    // twice in a row.
    if (!Module().isInitialized || paused == m_isApplicationPaused) return;
    m_isApplicationPaused = paused;
    const bool controlled = AScriptableTracker<>::IsControlledInterruption(m_trackers);
    AnalyticsDebug::LogFormat("{0}({1}): {2} = {3}", "OnApplicationPause", BoolText(paused), "isControlledInterruption",
                              BoolText(controlled));
    // The session resumes before the trackers hear of the return and pauses after they hear of the
    // pause, so their handlers run inside it both ways. A controlled interruption leaves the
    // session as it is, though trackers are still told.
    if (!controlled && !paused) m_analyticsTracker->ResumeSession();
    for (AScriptableTracker<>* tracker : m_trackers) tracker->OnApplicationPause(paused);
    if (!controlled && paused) {
        m_analyticsTracker->PauseSession();
        // Follows PauseSession so that events reported by the pause can be part of the upload.
        m_amplitude->UploadEvents();
    }
    // The process may be killed in the background.
    if (paused) SaveQueueWhenDue(true);
}

void AnalyticsModule::OnApplicationQuit() {
    if (!Module().isInitialized) return;
    // The session tracker goes first, so that what it reports on quitting can still be uploaded or
    // saved with the queue.
    m_analyticsTracker->OnApplicationQuit();
    m_amplitude->UploadEvents();
    SaveQueueWhenDue(true);
}

}  // namespace QModules::Analytics
