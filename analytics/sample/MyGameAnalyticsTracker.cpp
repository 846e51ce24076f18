/*
 * Reports sample events to the endpoint held in m_endPoint. The level methods share m_level and
 * the base's event dictionary, so a level end describes the start before it, and each report has
 * to empty the dictionary first.
 */
#include "analytics/sample/MyGameAnalyticsTracker.h"

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsEvents.h"
#include "engine/core/Random.h"

namespace QModules::Analytics {

void MyGameAnalyticsTracker::Initialize() { TrackEvent("Initializing my awesome game tracker!", nullptr, m_endPoint); }

// Only the two session events get the extra key; the data of other events stays as it came.
void MyGameAnalyticsTracker::PopulateExtraEventData(std::string_view eventName, AnalyticsDictionary& eventData) {
    if (eventName == AnalyticsEvents::LAUNCH_SESSION_STARTED) {
        eventData.Add("game_extra", "adding extra stuff");
    } else if (eventName == AnalyticsEvents::LAUNCH_SESSION_COMPLETED) {
        eventData.Add("game_extra", "more stuff to add here");
    }
}

void MyGameAnalyticsTracker::OnApplicationPause(bool paused) {
    TrackEvent("On Application Pause Game event :: paused? " + std::string(BoolText(paused)), nullptr, m_endPoint);
}

std::string MyGameAnalyticsTracker::SwitchEndPoint() {
    m_endPoint =
        m_endPoint == ETrackingEndpoint::AMPLITUDE ? ETrackingEndpoint::FIREBASE : ETrackingEndpoint::AMPLITUDE;
    return ToString(m_endPoint);
}

void MyGameAnalyticsTracker::TrackLevelStart() {
    // The game is counted and saved before the event goes out, so user data read while sending
    // already includes it.
    MyGameUserData& data = userData();
    data.gamesPlayed += 1;
    data.Save();
    // The upper bound is exclusive: the level is 1 to 9.
    m_level = Engine::Random::Range(1, 10);
    AnalyticsDictionary& started = eventData();
    started.Clear();
    started.Add("level", m_level);
    TrackEvent("game_level_started", &started, m_endPoint);
}

void MyGameAnalyticsTracker::TrackLevelEnd() {
    AnalyticsDictionary& completed = eventData();
    // Without this, keys left by the previous report would go out again with this one.
    completed.Clear();
    // Still 0 when no level has been started on this tracker.
    completed.Add("level", m_level);
    completed.Add("result", Engine::Random::value() > 0.5f ? "win" : "lose");
    completed.Add("floatValue", 4.99f);
    // An entry that has a key but no value.
    completed.Add("bad value", std::nullopt);
    TrackEvent("game_level_completed", &completed, m_endPoint);
}

void MyGameAnalyticsTracker::SwitchBlockEvents() {
    SessionInterruptionToken& token = interruptionToken();
    token.isActive(!token.isActive());
    AnalyticsDebug::Log(token.isActive() ? "Blocking events!" : "Unblocking events!");
}

}  // namespace QModules::Analytics
