#pragma once
// AnalyticsModuleTrackerLogic: the counting of one analytics session on the
// session tracker's record: session and day counters, pause moments, session
// length and time spent in the game. One is made for every started session.
//
// The record is borrowed and must outlive the logic. Changes are written to
// the record at once and reach the store only through Save().

#include "analytics/AnalyticsUserData.h"
#include "analytics/ITimeProvider.h"
#include "analytics/UtcTime.h"

namespace QModules::Analytics {

class AnalyticsModuleTrackerLogic {
public:
    explicit AnalyticsModuleTrackerLogic(AnalyticsUserData& userData);

    // Opens the session at the provider's time: counts it, counts the day
    // (or a new active day) and the whole days since install.
    void StartSession(const ITimeProvider& timeProvider);
    // Remembers the provider's time as the last pause.
    void PauseSession(const ITimeProvider& timeProvider);
    // Adds scaled frame time; the record counts whole seconds.
    void UpdateTimeSpentInGame(float deltaTime);

    // From the last pause (or last event) to the provider's time.
    [[nodiscard]] Ticks CalculatePauseTime(const ITimeProvider& timeProvider) const;
    // From the session's start to the provider's time; never negative, so a
    // session ended at a moment recorded before its start lasts 0.
    [[nodiscard]] Ticks CalculateSessionTime(const ITimeProvider& timeProvider) const;
    // The last pause when the application was ever paused, else the last
    // event.
    [[nodiscard]] UtcTime GetLastPausedTime() const;

    // Closes the session and saves.
    void EndSession();
    void Save();

private:
    AnalyticsUserData& m_userData;
    // Double rather than float: a float stops counting frames after a day.
    double m_internalTimeSpentInGame = 0.0;
    int m_timeSpentInGameOnSessionStart;
};

}  // namespace QModules::Analytics
