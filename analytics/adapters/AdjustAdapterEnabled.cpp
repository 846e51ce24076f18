#include "analytics/adapters/AdjustAdapterEnabled.h"

#include <algorithm>

#include "analytics/AnalyticsDebug.h"
#include "analytics/EProgressionEvent.h"
#include "analytics/JsonListUtility.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataError.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

namespace {

// Text that does not parse is rejected and gives an empty list, so progression events sent earlier
// count as unsent again.
std::vector<std::string> LoadProgressionEventsTracked() {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    const std::string text = store.GetString(AdjustAdapterEnabled::kProgressionEventsKey, "{}");
    try {
        return JsonListUtility::FromJson<std::string>(text, AdjustAdapterEnabled::kProgressionEventsKey);
    } catch (const Engine::DataError& error) {
        store.Reject(AdjustAdapterEnabled::kProgressionEventsKey, error.what());
        return {};
    }
}

}  // namespace

// The stored names are read once, here; later checks use the member list. The client is created
// now but starts only in Initialize.
AdjustAdapterEnabled::AdjustAdapterEnabled(const AnalyticsModuleSettings& settings,
                                           AnalyticsModuleTracker& analyticsTracker,
                                           AttributionCallback onAttributionChanged)
    : m_settings(settings),
      m_analyticsTracker(analyticsTracker),
      m_onAttributionChanged(std::move(onAttributionChanged)),
      m_progressionEventsTracked(LoadProgressionEventsTracked()),
      m_adjust(std::make_unique<Vendors::AdjustClient>(settings.delivery.For(settings.delivery.adjustUrl),
                                                      settings.delivery.adjustAttributionUrl)) {}

AdjustAdapterEnabled::~AdjustAdapterEnabled() {
    // The worker first: after this nothing completes the source or posts.
    m_adjust.reset();
    // Empty when Initialize has not run or the object is already gone; then there is nothing to
    // stop.
    if (Vendors::AdjustReceiver* receiver = m_receiver.get()) {
        // The routines use this adapter's members, so they have to end before those are destroyed.
        Engine::StopAllRoutines(*receiver);
        receiver->inbox()->Close();
        Engine::Destroy(receiver->gameObject());
    }
}

void AdjustAdapterEnabled::Initialize(InstallParameters& installParameters) {
    AnalyticsDebug::Log("Initialize Adjust");
    Engine::SceneManager& scenes = Engine::Scenes();
    Engine::GameObject& object = scenes.activeScene().CreateGameObject(std::string(kObjectName));
    scenes.DontDestroyOnLoad(object);
    Vendors::AdjustReceiver& receiver = object.AddComponent<Vendors::AdjustReceiver>();
    m_receiver = receiver;

    Vendors::AdjustConfig config{
        .appToken = m_settings.adjustAppToken().value_or(""),
        .authorizationToken = m_settings.adjustS2SAuthToken.value_or(""),
        // Stored by the module's start before the adapters start.
        .advertisingId = m_analyticsTracker.userData().idfa_gaid,
        .environment = m_settings.adjustEnvironment,
        .allowSuppressLogLevel = true,
        .logLevel = m_settings.adjustLogLevel,
        .sendInBackground = true,
        .eventBufferingEnabled = true,
        .urlStrategy = "india",
        .needsCost = true,
        .deferredDeeplinkDelegate = [this](const std::string& url) { OnDeferredDeeplink(url); },
        .attributionChangedDelegate =
            [this](const AdjustAttribution& attribution) { OnAttributionChanged(attribution); },
    };
    Engine::StartRoutine(receiver, TimeOutAttribution(installParameters));
    Engine::StartRoutine(receiver, HandOverAttributions());
    m_adjust->Start(std::move(config), receiver);
}

void AdjustAdapterEnabled::TrackEvent(std::string_view eventName, const AnalyticsDictionary& parameters,
                                      const EventStamp& stamp) {
    const std::string* token = m_settings.AdjustEventToken(eventName);
    if (token == nullptr) {
        if (std::ranges::find(m_warnedWithoutToken, eventName) == m_warnedWithoutToken.end()) {
            m_warnedWithoutToken.emplace_back(eventName);
            AnalyticsDebug::LogWarning("No Adjust event token for \"" + std::string(eventName) +
                                       "\" in the settings' adjustEventTokens: it is not sent to Adjust");
        }
        return;
    }
    if (!CanTrackEvent(eventName)) return;
    Vendors::AdjustEvent event{*token};
    for (const auto& [key, value] : parameters)
        event.AddCallbackParameter(key, value.IsNone() ? "null" : value.ToText());
    event.deduplicationId = stamp.insertId;
    m_adjust->TrackEvent(event);
    TrackProgressionEvent(eventName);
}

DeliveryProgress AdjustAdapterEnabled::delivery() const {
    return {m_adjust->channel().sent(), m_adjust->channel().stored()};
}

void AdjustAdapterEnabled::TrackAdRevenue(const Vendors::AdjustAdRevenue& adRevenue) {
    m_adjust->TrackAdRevenue(adRevenue);
}

// Does not look for duplicates: TrackEvent has already checked the name, but a direct caller that
// passes it twice stores it twice. Other names are ignored.
void AdjustAdapterEnabled::TrackProgressionEvent(std::string_view eventName) {
    if (!IsProgressionEvent(eventName)) return;
    m_progressionEventsTracked.emplace_back(eventName);
    Engine::SettingsStore::Current().SetString(kProgressionEventsKey,
                                               JsonListUtility::ToJson(m_progressionEventsTracked));
}

bool AdjustAdapterEnabled::IsProgressionEvent(std::string_view eventName) {
    return ParseProgressionEvent(eventName).has_value();
}

// With enableAdjustAndroid off, an ordinary event takes the day and name test as well. It passes
// on day 3 and is refused on day 4, but can repeat until then, because only progression names are
// recorded.
bool AdjustAdapterEnabled::CanTrackEvent(std::string_view eventName) {
    if (!m_settings.enableAdjustAndroid || IsProgressionEvent(eventName)) return CanTrackProgressionEvent(eventName);
    return true;
}

// Both conditions have to hold: an unsent name passes on day 3 and fails on day 4, and a sent name
// fails on every day.
bool AdjustAdapterEnabled::CanTrackProgressionEvent(std::string_view eventName) {
    return m_analyticsTracker.daysAfterInstall() <= kProgressionEventMaxDay &&
           std::ranges::find(m_progressionEventsTracked, eventName) == m_progressionEventsTracked.end();
}

void AdjustAdapterEnabled::OnAttributionChanged(const AdjustAttribution& attribution) {
    // The main thread may be replacing the source at this moment, so completing it needs the lock.
    const std::lock_guard lock(m_attributionMutex);
    // A source that is already completed drops the attribution.
    m_attributionChangedCompletion.TrySetResult(attribution);
}

void AdjustAdapterEnabled::OnDeferredDeeplink(const std::string& deeplinkUrl) {
    // Without a callback the link is dropped, not kept for one that is set later.
    if (m_onDeferredDeeplinkReceived) m_onDeferredDeeplinkReceived(deeplinkUrl);
}

// The lock covers only fetching the task. The caller awaits it after the lock is released, so the
// worker can take the mutex to complete the source.
Engine::Task<AdjustAttribution> AdjustAdapterEnabled::CurrentAttributionTask() const {
    const std::lock_guard lock(m_attributionMutex);
    return m_attributionChangedCompletion.task();
}

void AdjustAdapterEnabled::RenewAttributionCompletion() {
    const std::lock_guard lock(m_attributionMutex);
    m_attributionChangedCompletion = {};
}

// Answers for the current source alone: after a renewal it is false until the next attribution
// arrives.
bool AdjustAdapterEnabled::IsAttributionCompletionDone() const {
    const std::lock_guard lock(m_attributionMutex);
    return m_attributionChangedCompletion.task().IsCompleted();
}

Engine::Routine AdjustAdapterEnabled::HandOverAttributions() {
    // The first source exists from the adapter's creation, so that an
    // attribution the client reports while it starts is not missed.
    for (;;) {
        const Engine::Task<AdjustAttribution> next = CurrentAttributionTask();
        const AdjustAttribution attribution = co_await next;
        const int delayMilliseconds = static_cast<int>(m_settings.simulateDelayForInstallParameters * 1000.0f);
        if (delayMilliseconds > 0) co_await Engine::WaitForSecondsRealtime{static_cast<float>(delayMilliseconds) / 1000.0f};
        m_onAttributionChanged(attribution);
        RenewAttributionCompletion();
    }
}

Engine::Routine AdjustAdapterEnabled::TimeOutAttribution(InstallParameters& installParameters) {
    // Whole seconds: 10.9 waits 10 s.
    const int seconds = static_cast<int>(m_settings.maxWaitForInstallParameters);
    co_await Engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
    if (!IsAttributionCompletionDone()) installParameters.Timeout();
}

}  // namespace QModules::Analytics
