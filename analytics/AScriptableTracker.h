#pragma once
// AScriptableTracker: a tracker reports analytics events on behalf of one part
// of the application and owns one stored user-data record whose keys go with
// every event.
//
// Trackers never call the analytics module: their reporting operations raise
// three process-wide events, which the module subscribes to when it starts
// and forwards to the services. Reporting while nobody is subscribed logs
// "Initialize the Analytics Module before tracking any event. Caused by: "
// and the tracker's class name, and drops the report.
//
// AScriptableTracker<> is the base the module keeps its list of;
// AScriptableTracker<T> adds the user-data record T, loaded from the settings
// store on first use. Trackers are plain objects configured in code (or by
// whoever reads the module settings); the module borrows them and calls them
// on the main thread only.

#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "analytics/AUserData.h"
#include "analytics/AnalyticsDictionary.h"
#include "analytics/EProgressionEvent.h"
#include "analytics/ETrackingEndpoint.h"
#include "analytics/SessionInterruptionToken.h"
#include "analytics/TrackerEvent.h"
#include "analytics/UserDataLoader.h"

namespace QModules::Analytics {

template <class T = void>
class AScriptableTracker;

template <>
class AScriptableTracker<void> {
public:
    // (itemId, quantity, priceInUsd)
    using RevenueTracked = TrackerEvent<std::string_view, int, float>;
    // (eventName, eventData or nullptr, endPoint); the data is borrowed for
    // the call.
    using EventTracked = TrackerEvent<std::string_view, const AnalyticsDictionary*, ETrackingEndpoint>;
    // (revenue, adRevenueNetwork, adRevenueUnit, adRevenuePlacement, endPoint)
    using AdRevenueTracked =
        TrackerEvent<std::optional<double>, std::string_view, std::string_view, std::string_view, ETrackingEndpoint>;

    // The three process-wide events, shared by every tracker.
    [[nodiscard]] static RevenueTracked& onRevenueTracked();
    [[nodiscard]] static EventTracked& onEventTracked();
    [[nodiscard]] static AdRevenueTracked& onAdRevenueTracked();

    virtual ~AScriptableTracker() = default;
    AScriptableTracker(const AScriptableTracker&) = delete;
    AScriptableTracker& operator=(const AScriptableTracker&) = delete;

    [[nodiscard]] SessionInterruptionToken& interruptionToken() { return m_interruptionToken; }
    [[nodiscard]] const SessionInterruptionToken& interruptionToken() const { return m_interruptionToken; }

    // Trackers are served in ascending order.
    [[nodiscard]] virtual int executionOrder() const { return 0; }
    // The tracker's record; may load it from the store on first call.
    [[nodiscard]] virtual AUserData& GetUserData() = 0;
    // Called once, after the module has started.
    virtual void Initialize() = 0;
    // Called for every event of any tracker, before it goes anywhere.
    virtual void OnBeforeTrackEvent(std::string_view /*eventName*/) {}
    // May add entries to the data of any tracker's event.
    virtual void PopulateExtraEventData(std::string_view /*eventName*/, AnalyticsDictionary& /*eventData*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Whether an application pause now is a controlled interruption: the
    // token of one of `trackers` is active.
    [[nodiscard]] static bool IsControlledInterruption(std::span<AScriptableTracker* const> trackers);

protected:
    AScriptableTracker() = default;

    void TrackEvent(std::string_view eventName, const AnalyticsDictionary* eventData, ETrackingEndpoint endPoint) const;
    void TrackRevenue(std::string_view itemId, int quantity, float priceInUsd) const;
    void TrackAdRevenue(std::optional<double> revenue, std::string_view adRevenueNetwork,
                        std::string_view adRevenueUnit, std::string_view adRevenuePlacement,
                        ETrackingEndpoint endPoint) const;
    // An event named after `progressionEvent` to ADJUST.
    void TrackProgressionEvent(EProgressionEvent progressionEvent, const AnalyticsDictionary* callbackParameters) const;

private:
    void LogNotInitialized() const;

    SessionInterruptionToken m_interruptionToken;
};

template <class T>
class AScriptableTracker : public AScriptableTracker<> {
    static_assert(std::derived_from<T, AUserData>, "a tracker's record is an AUserData");

public:
    // The record, loaded with UserDataLoader::Load<T>(storeKey()) on first
    // read and kept for the tracker's lifetime.
    [[nodiscard]] T& userData() {
        if (!m_userData) m_userData = UserDataLoader::Load<T>(storeKey());
        return *m_userData;
    }
    [[nodiscard]] AUserData& GetUserData() override { return userData(); }

    // The settings-store key of the record.
    [[nodiscard]] virtual std::string_view storeKey() const = 0;

protected:
    AScriptableTracker() = default;

    // Reused by the tracker's reports: clear it, fill it, report it.
    [[nodiscard]] AnalyticsDictionary& eventData() { return m_eventData; }

private:
    std::unique_ptr<T> m_userData;
    AnalyticsDictionary m_eventData;
};

}  // namespace QModules::Analytics
