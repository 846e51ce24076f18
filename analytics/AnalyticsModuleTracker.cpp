/*
 * Keeps the session record in the stored user data and reports first launches, session starts,
 * session ends and the arrival of install parameters as events. StartSession closes a session left
 * open by an earlier run before opening its own; PauseSession stores the moment of the pause, and
 * ResumeSession uses it to decide between carrying on and starting anew. The session arithmetic
 * sits in a logic object that works on the same user data, while this class chooses when to end,
 * report and save.
 */
#include "analytics/AnalyticsModuleTracker.h"

#include "analytics/AnalyticsDebug.h"
#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsPlatform.h"
#include "analytics/CustomTimeProvider.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

namespace {

UtcTime Now() { return AnalyticsPlatform::timeProvider().time(); }

}  // namespace

// An event outside a session is logged as an error but not stopped: lastSeen is still updated and
// saved.
void AnalyticsModuleTracker::OnBeforeTrackEvent(std::string_view eventName) {
    AnalyticsUserData& data = userData();
    if (!data.hasOpenSession) {
        AnalyticsDebug::LogError("The event '" + std::string(eventName) +
                                 "' happened BEFORE Session Start! Please report this to the Core Team and try to find "
                                 "reproduction steps.");
    }
    data.lastSeen = ToDateValue(Now());
    data.Save();
}

void AnalyticsModuleTracker::SetIDFA_GAID(std::string id) { userData().idfa_gaid = std::move(id); }

void AnalyticsModuleTracker::StartSession() {
    AnalyticsUserData& data = userData();
    // Replaces the logic object, so a reference obtained from Logic() earlier must not be used
    // after this call.
    m_logic = std::make_unique<AnalyticsModuleTrackerLogic>(data);
    // Runs before the new session opens, so the old session's completed event is built from the
    // old session's values.
    EndPreviousSessionIfAppropriate(true);
    m_logic->StartSession(AnalyticsPlatform::timeProvider());
    data.appVersion = AnalyticsPlatform::device().version();

    if (data.isNewUser) {
        TrackEvent(AnalyticsEvents::LAUNCH_FIRST_TIME, nullptr, ETrackingEndpoint::AMPLITUDE);
        data.isNewUser = false;
    }

    AnalyticsDictionary& started = eventData();
    // The dictionary is reused: without Clear, the session_time added by EndSessionAt just before
    // could travel with this event.
    started.Clear();
    started.Add("session_during_day", data.sessionDuringDayCount);
    TrackEvent(AnalyticsEvents::LAUNCH_SESSION_STARTED, &started, ETrackingEndpoint::AMPLITUDE);
    m_logic->Save();
    SaveToDisk();
}

// After a short pause the session stays open and nothing else happens. After a long one it has
// been ended, so StartSession opens the next.
void AnalyticsModuleTracker::ResumeSession() {
    EndPreviousSessionIfAppropriate(false);
    if (!userData().hasOpenSession) StartSession();
}

void AnalyticsModuleTracker::PauseSession() {
    Logic().PauseSession(AnalyticsPlatform::timeProvider());
    // Saved at once because the app may be killed while paused; the next start then ends the
    // session at this stored moment.
    Logic().Save();
}

void AnalyticsModuleTracker::OnApplicationQuit() {
    AnalyticsDebug::LogFormat("{0} :: {1} = {2}", "OnApplicationQuit", "hasOpenSession",
                              BoolText(userData().hasOpenSession));
    EndSessionAt(Now());
}

void AnalyticsModuleTracker::UpdateTimeSpentInGame(float deltaTime) { Logic().UpdateTimeSpentInGame(deltaTime); }

void AnalyticsModuleTracker::OnInstallParametersReceived() {
    AnalyticsUserData& data = userData();
    data.installParamChanged = FormatDay(Now());
    data.Save();
    TrackEvent(AnalyticsEvents::INSTALL_PARAMETERS_RECEIVED, nullptr, ETrackingEndpoint::AMPLITUDE);
    TrackEvent(AnalyticsEvents::INSTALL_PARAMETERS_RECEIVED, nullptr, ETrackingEndpoint::ADJUST);
}

AnalyticsModuleTrackerLogic& AnalyticsModuleTracker::Logic() {
    // The module starts the session before anything else reaches the logic;
    // made here too so that no call order can find it missing.
    if (!m_logic) m_logic = std::make_unique<AnalyticsModuleTrackerLogic>(userData());
    return *m_logic;
}

void AnalyticsModuleTracker::EndPreviousSessionIfAppropriate(bool bypassPauseThreshold) {
    if (!userData().hasOpenSession) return;
    const double pausedSeconds = TotalSeconds(Logic().CalculatePauseTime(AnalyticsPlatform::timeProvider()));
    // The comparison is strict: with a limit of 300, a pause of 300 seconds keeps the session and
    // 301 ends it. The end is set to the last pause, so time spent away does not count as play.
    if (bypassPauseThreshold || pausedSeconds > m_maxSessionPauseTime) EndSessionAt(Logic().GetLastPausedTime());
}

void AnalyticsModuleTracker::EndSessionAt(UtcTime time) {
    const AnalyticsUserData& data = userData();
    // A provider fixed at the given time makes the logic measure up to that moment, which may lie
    // well before now.
    const Ticks sessionTime = Logic().CalculateSessionTime(CustomTimeProvider(time));
    AnalyticsDictionary& completed = eventData();
    completed.Clear();
    completed.Add("session_time", TotalSeconds(sessionTime));
    completed.Add("session_during_day", data.sessionDuringDayCount);
    // Reported before EndSession, while the session still counts as open; afterwards
    // OnBeforeTrackEvent would log it as an event outside a session.
    TrackEvent(AnalyticsEvents::LAUNCH_SESSION_COMPLETED, &completed, ETrackingEndpoint::AMPLITUDE);
    Logic().EndSession();
    SaveToDisk();
}

void AnalyticsModuleTracker::SaveToDisk() {
    // A run killed later must not count as a new install or lose the
    // session it ended.
    if (Engine::SettingsStore* store = Engine::SettingsStore::TryCurrent()) store->Save();
}

}  // namespace QModules::Analytics
