/*
 * Gives trackers their reporting operations: an operation fetches the process-wide event for its
 * kind of report, checks it for subscribers, and either raises it with the caller's arguments or
 * logs and drops the report. Progression reports take the general event path with a fixed
 * endpoint. The operations are const and store nothing, so the state shared here is the three
 * event objects, which are created on first use.
 */
#include "analytics/AScriptableTracker.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "analytics/AnalyticsDebug.h"

namespace QModules::Analytics {

namespace {

// The class name without its namespaces, as the error lines show it.
std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc buffer that the caller must release with free, or null on
    // failure, in which case the mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t templateStart = name.find('<');
    // Searching backwards from the first '<' ignores scopes inside template arguments: in
    // Game::Shop<Ui::Tab> the bracket is at 10 and the match at 4, so erasing 6 characters leaves
    // Shop<Ui::Tab>.
    const std::size_t scope = name.rfind("::", templateStart);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace

AScriptableTracker<>::RevenueTracked& AScriptableTracker<>::onRevenueTracked() {
    // Built on the first call, so code that runs during static initialization still finds a
    // constructed event.
    static RevenueTracked event;
    return event;
}

AScriptableTracker<>::EventTracked& AScriptableTracker<>::onEventTracked() {
    static EventTracked event;
    return event;
}

AScriptableTracker<>::AdRevenueTracked& AScriptableTracker<>::onAdRevenueTracked() {
    static AdRevenueTracked event;
    return event;
}

bool AScriptableTracker<>::IsControlledInterruption(std::span<AScriptableTracker* const> trackers) {
    return std::ranges::any_of(
        trackers, [](const AScriptableTracker* tracker) { return tracker->interruptionToken().isActive(); });
}

void AScriptableTracker<>::TrackEvent(std::string_view eventName, const AnalyticsDictionary* eventData,
                                      ETrackingEndpoint endPoint) const {
    EventTracked& event = onEventTracked();
    if (!event.HasSubscribers()) return LogNotInitialized();
    event.Raise(eventName, eventData, endPoint);
}

void AScriptableTracker<>::TrackRevenue(std::string_view itemId, int quantity, float priceInUsd) const {
    RevenueTracked& event = onRevenueTracked();
    if (!event.HasSubscribers()) return LogNotInitialized();
    event.Raise(itemId, quantity, priceInUsd);
}

void AScriptableTracker<>::TrackAdRevenue(std::optional<double> revenue, std::string_view adRevenueNetwork,
                                          std::string_view adRevenueUnit, std::string_view adRevenuePlacement,
                                          ETrackingEndpoint endPoint) const {
    AdRevenueTracked& event = onAdRevenueTracked();
    if (!event.HasSubscribers()) return LogNotInitialized();
    event.Raise(revenue, adRevenueNetwork, adRevenueUnit, adRevenuePlacement, endPoint);
}

void AScriptableTracker<>::TrackProgressionEvent(EProgressionEvent progressionEvent,
                                                 const AnalyticsDictionary* callbackParameters) const {
    TrackEvent(ToString(progressionEvent), callbackParameters, ETrackingEndpoint::ADJUST);
}

void AScriptableTracker<>::LogNotInitialized() const {
    // typeid on a polymorphic object yields the dynamic type, so the line names the derived
    // tracker.
    AnalyticsDebug::LogError("Initialize the Analytics Module before tracking any event. Caused by: " +
                             ShortClassName(typeid(*this)));
}

}  // namespace QModules::Analytics
