/*
 * Works straight on the borrowed AnalyticsUserData record, so each call leaves its counters ready
 * to be reported or saved. StartSession has to come first, because session length is measured from
 * the lastSessionDateTime it writes and play time is added to the total it captures. The clock is
 * an argument, so a session can be measured up to a past moment as well as up to now.
 */
#include "analytics/AnalyticsModuleTrackerLogic.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace QModules::Analytics {

namespace {

bool SameDay(UtcTime a, UtcTime b) { return CalendarDay(a) == CalendarDay(b); }

}  // namespace

AnalyticsModuleTrackerLogic::AnalyticsModuleTrackerLogic(AnalyticsUserData& userData)
    : m_userData(userData), m_timeSpentInGameOnSessionStart(userData.timeSpentInGame) {}

void AnalyticsModuleTrackerLogic::StartSession(const ITimeProvider& timeProvider) {
    const UtcTime now = timeProvider.time();
    m_userData.hasOpenSession = true;
    m_timeSpentInGameOnSessionStart = m_userData.timeSpentInGame;
    m_userData.sessionCount += 1;

    // Compares with the start of the previous session, so it must run before lastSessionDateTime
    // is overwritten below. A new record already holds the install moment there, so a first
    // session on the install day takes this branch and activeDaysAfterInstall stays 0.
    if (SameDay(now, FromDateValue(m_userData.lastSessionDateTime))) {
        m_userData.sessionDuringDayCount += 1;
    } else {
        m_userData.sessionDuringDayCount = 1;
        m_userData.activeDaysAfterInstall += 1;
    }

    // The cast drops the unfinished day: 47 hours after install gives 1.
    m_userData.daysAfterInstall = m_userData.cohortDateTime <= 0
                                      ? 0
                                      : static_cast<int>(std::chrono::duration_cast<std::chrono::days>(
                                                             now - FromDateValue(m_userData.cohortDateTime))
                                                             .count());
    m_userData.lastSessionDateTime = ToDateValue(now);
}

void AnalyticsModuleTrackerLogic::PauseSession(const ITimeProvider& timeProvider) {
    m_userData.pauseSessionDateTime = ToDateValue(timeProvider.time());
    m_userData.hasPausedTime = true;
}

void AnalyticsModuleTrackerLogic::UpdateTimeSpentInGame(float deltaTime) {
    m_internalTimeSpentInGame += deltaTime;
    // Rebuilt from the starting total instead of incremented, so that fractions of a second add up
    // across frames: 100 at the start plus 2.7 seconds of frames gives 102.
    m_userData.timeSpentInGame =
        m_timeSpentInGameOnSessionStart + static_cast<int>(std::trunc(m_internalTimeSpentInGame));
}

Ticks AnalyticsModuleTrackerLogic::CalculatePauseTime(const ITimeProvider& timeProvider) const {
    return timeProvider.time() - GetLastPausedTime();
}

Ticks AnalyticsModuleTrackerLogic::CalculateSessionTime(const ITimeProvider& timeProvider) const {
    return std::max(Ticks::zero(), timeProvider.time() - FromDateValue(m_userData.lastSessionDateTime));
}

UtcTime AnalyticsModuleTrackerLogic::GetLastPausedTime() const {
    return FromDateValue(m_userData.hasPausedTime ? m_userData.pauseSessionDateTime : m_userData.lastSeen);
}

void AnalyticsModuleTrackerLogic::EndSession() {
    m_userData.hasOpenSession = false;
    Save();
}

void AnalyticsModuleTrackerLogic::Save() { m_userData.Save(); }

}  // namespace QModules::Analytics
