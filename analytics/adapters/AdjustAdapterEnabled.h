#pragma once
// AdjustAdapterEnabled: Adjust through the substitute client, which delivers
// to the settings' delivery.adjustUrl (only logs when it is empty).
//
// Attribution: the client reports attributions on its worker thread (a
// local one during its start); the adapter only completes a one-shot
// completion source there. A routine on the main thread takes the
// attribution, waits simulateDelayForInstallParameters seconds and hands it
// to the module's callback, then opens a new source; attributions that
// arrive meanwhile are dropped. Another routine lets events go (InstallParameters::Timeout) when
// no attribution has arrived within maxWaitForInstallParameters whole
// seconds. Both routines run on the component of the scene object "Adjust",
// which Initialize creates and which survives scene loads.
//
// Progression events ("D3PROGRESSION_TOP_5", ...) go out at most once per
// install and only in the first four days after it; the names already sent
// are stored under "PROGRESSION_EVENTS_TRACKED_KEY".
//
// Borrowed, and required to outlive the adapter: the settings, the session
// tracker and the install parameters given to Initialize. Destroying the
// adapter stops its routines, its client and the "Adjust" object.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AdjustAttribution.h"
#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/adapters/IAdjustAdapter.h"
#include "analytics/vendors/AdjustClient.h"
#include "analytics/vendors/AdjustReceiver.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/tasks/Task.h"

namespace QModules::Analytics {

class AdjustAdapterEnabled final : public IAdjustAdapter {
public:
    static constexpr std::string_view kProgressionEventsKey = "PROGRESSION_EVENTS_TRACKED_KEY";
    static constexpr std::string_view kObjectName = "Adjust";
    // Progression events count in days 0 to this one after install.
    static constexpr int kProgressionEventMaxDay = 3;

    // Main thread.
    using AttributionCallback = std::function<void(const AdjustAttribution& attribution)>;

    AdjustAdapterEnabled(const AnalyticsModuleSettings& settings, AnalyticsModuleTracker& analyticsTracker,
                         AttributionCallback onAttributionChanged);
    ~AdjustAdapterEnabled() override;
    AdjustAdapterEnabled(const AdjustAdapterEnabled&) = delete;
    AdjustAdapterEnabled& operator=(const AdjustAdapterEnabled&) = delete;

    void Initialize(InstallParameters& installParameters) override;
    // Sends the event under the token the settings give its name
    // (adjustEventTokens), with each value as text ("null" for none), unless
    // it is a progression event that may not go (CanTrackEvent). An event
    // without a token is not sent, with one warning per name.
    void TrackEvent(std::string_view eventName, const AnalyticsDictionary& parameters,
                    const EventStamp& stamp) override;
    void TrackAdRevenue(const Vendors::AdjustAdRevenue& adRevenue) override;
    [[nodiscard]] DeliveryProgress delivery() const override;

    [[nodiscard]] const DeeplinkCallback& DeferredDeeplinkReceived() const override {
        return m_onDeferredDeeplinkReceived;
    }
    void DeferredDeeplinkReceived(DeeplinkCallback callback) override {
        m_onDeferredDeeplinkReceived = std::move(callback);
    }

    // Remembers a progression event as sent (and stores the list).
    void TrackProgressionEvent(std::string_view eventName);
    [[nodiscard]] static bool IsProgressionEvent(std::string_view eventName);
    [[nodiscard]] bool CanTrackEvent(std::string_view eventName);
    [[nodiscard]] bool CanTrackProgressionEvent(std::string_view eventName);

private:
    // Any thread: the client's attribution delegate.
    void OnAttributionChanged(const AdjustAttribution& attribution);
    void OnDeferredDeeplink(const std::string& deeplinkUrl);

    [[nodiscard]] Engine::Task<AdjustAttribution> CurrentAttributionTask() const;
    // Opens a new completion source.
    void RenewAttributionCompletion();
    [[nodiscard]] bool IsAttributionCompletionDone() const;

    Engine::Routine HandOverAttributions();
    Engine::Routine TimeOutAttribution(InstallParameters& installParameters);

    const AnalyticsModuleSettings& m_settings;
    AnalyticsModuleTracker& m_analyticsTracker;
    AttributionCallback m_onAttributionChanged;
    std::vector<std::string> m_progressionEventsTracked;
    std::vector<std::string> m_warnedWithoutToken;
    DeeplinkCallback m_onDeferredDeeplinkReceived;

    mutable std::mutex m_attributionMutex;  // guards the source, which the worker completes
    Engine::TaskCompletionSource<AdjustAttribution> m_attributionChangedCompletion;

    Engine::WeakRef<Vendors::AdjustReceiver> m_receiver;
    std::unique_ptr<Vendors::AdjustClient> m_adjust;  // last: its worker calls OnAttributionChanged
};

}  // namespace QModules::Analytics
