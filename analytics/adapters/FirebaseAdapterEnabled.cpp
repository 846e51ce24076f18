/*
 * Collects the names of tracked events in a bounded list and drops their data. The check of
 * parameter names stands apart from that list and touches no state.
 */
#include "analytics/adapters/FirebaseAdapterEnabled.h"

#include "analytics/AnalyticsDebug.h"
#include "engine/core/Log.h"

namespace QModules::Analytics {

namespace {

constexpr std::size_t kMaxParamNameLength = 40;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<bool> FirebaseAdapterEnabled::m_hasDependenciesOk;

void FirebaseAdapterEnabled::Initialize() { AnalyticsDebug::Log("Initialize Firebase"); }

void FirebaseAdapterEnabled::TrackEvent(std::string_view eventName, const AnalyticsDictionary& /*eventData*/) {
    // Names are kept only while the dependency check has no result. At the limit the new name is
    // dropped and the first 1000 stay.
    if (m_hasDependenciesOk || m_eventsToTrack.size() >= kMaxEventsToTrack) return;
    m_eventsToTrack.push_back({std::string(eventName)});
}

bool FirebaseAdapterEnabled::ValidateFirebaseParamName(std::string_view paramName) {
    // The first failing rule gives the reason: "1" followed by fifty letters is reported for its
    // first character, not its length. An empty name has no front to look at, so it skips that
    // rule and fails on length.
    std::string reason;
    // A name that starts with a letter always contains one, so the rule
    // "must match [a-zA-Z0-9]" is covered by the first-character rule.
    if (!paramName.empty() && !IsAsciiLetter(paramName.front())) {
        reason = "First character (" + std::string(1, paramName.front()) + ") must match [a-zA-Z] rule";
    } else if (paramName.empty() || paramName.size() > kMaxParamNameLength) {
        reason = "Length has to be between 1 and 40";
    } else {
        return true;
    }
    Engine::Log::Error(std::string(paramName) + " doesn't match Firebase Parameters rule!\n - " + reason);
    return false;
}

}  // namespace QModules::Analytics
