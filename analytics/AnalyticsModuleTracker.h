#pragma once
// AnalyticsModuleTracker: the analytics module's own tracker. It runs the
// analytics session on its AnalyticsUserData record and reports
// LAUNCH_FIRST_TIME, LAUNCH_SESSION_STARTED, LAUNCH_SESSION_COMPLETED and
// INSTALL_PARAMETERS_RECEIVED, all to AMPLITUDE (the last one to ADJUST too).
//
// The module drives it: StartSession() when the module has started; on the
// application's pause notifications PauseSession() and ResumeSession(),
// unless the interruption is controlled
// (AScriptableTracker<>::IsControlledInterruption); OnApplicationQuit() on
// quit; UpdateTimeSpentInGame() every frame with the scaled frame time;
// OnInstallParametersReceived() on every attribution; and the module sets
// maxSessionPauseTime from its settings. Its executionOrder is the lowest
// int, so it is served before every other tracker.
//
// "Now" is AnalyticsPlatform::timeProvider(), the version of the running
// application AnalyticsPlatform::device().version(). Main thread only. The
// operations that read the record load it on first use.

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/AScriptableTracker.h"
#include "analytics/AnalyticsModuleTrackerLogic.h"
#include "analytics/AnalyticsUserData.h"

namespace QModules::Analytics {

class AnalyticsModuleTracker final : public AScriptableTracker<AnalyticsUserData> {
public:
    static constexpr std::string_view kStoreKey = "AnalyticsModule_User_Data";
    static constexpr float kDefaultMaxSessionPauseTime = 300.0f;

    [[nodiscard]] std::string_view storeKey() const override { return kStoreKey; }
    [[nodiscard]] int executionOrder() const override { return std::numeric_limits<int>::min(); }
    void Initialize() override {}
    // Logs an error when no session is open, then records the event's time
    // as the last seen moment.
    void OnBeforeTrackEvent(std::string_view eventName) override;

    [[nodiscard]] bool hasOpenSession() { return userData().hasOpenSession; }
    [[nodiscard]] int daysAfterInstall() { return userData().daysAfterInstall; }

    // Seconds; a pause longer than this ends the session.
    [[nodiscard]] float maxSessionPauseTime() const { return m_maxSessionPauseTime; }
    void maxSessionPauseTime(float seconds) { m_maxSessionPauseTime = seconds; }

    // Saved with the next save.
    void SetIDFA_GAID(std::string id);
    // Ends a session left open by an earlier run (at its last pause or last
    // event), opens a new one and reports it.
    void StartSession();
    // A pause longer than maxSessionPauseTime ends the session at the moment
    // of the pause and starts a new one; a shorter one continues it.
    void ResumeSession();
    void PauseSession();
    // Ends the session now (reported even when none is open).
    void OnApplicationQuit();
    void UpdateTimeSpentInGame(float deltaTime);
    void OnInstallParametersReceived();

private:
    [[nodiscard]] AnalyticsModuleTrackerLogic& Logic();
    void EndPreviousSessionIfAppropriate(bool bypassPauseThreshold);
    void EndSessionAt(UtcTime time);
    // Flushes the settings store: user data on disk at every session start and end.
    static void SaveToDisk();

    std::unique_ptr<AnalyticsModuleTrackerLogic> m_logic;
    float m_maxSessionPauseTime = kDefaultMaxSessionPauseTime;
};

}  // namespace QModules::Analytics
