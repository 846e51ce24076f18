#include "analytics/AnalyticsModuleTracker.h"

#include "analytics/AnalyticsEvents.h"
#include "analytics/sample/MyGameAnalyticsTracker.h"
#include "engine/core/Runtime.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::LogLevel;
namespace Events = AnalyticsEvents;

ReportedEvent Completed(double sessionTime, int sessionDuringDay) {
    return {std::string(Events::LAUNCH_SESSION_COMPLETED),
            AnalyticsDictionary{{"session_time", sessionTime}, {"session_during_day", sessionDuringDay}},
            ETrackingEndpoint::AMPLITUDE};
}

ReportedEvent Started(int sessionDuringDay) {
    return {std::string(Events::LAUNCH_SESSION_STARTED), AnalyticsDictionary{{"session_during_day", sessionDuringDay}},
            ETrackingEndpoint::AMPLITUDE};
}

// One run of the application: a session tracker with the module stand-in
// that reports to it. A new Launch on the same store is the next launch.
struct Launch {
    AnalyticsModuleTracker tracker;
    ModuleStandIn module{&tracker};

    AnalyticsUserData& data() { return tracker.userData(); }
};

class AnalyticsModuleTrackerTest : public AnalyticsTest {};

TEST_F(AnalyticsModuleTrackerTest, TheFirstSessionOfAnInstall) {
    Launch run;
    EXPECT_EQ(run.tracker.executionOrder(), std::numeric_limits<int>::min());
    run.tracker.StartSession();

    EXPECT_EQ(run.module.events,
              (std::vector<ReportedEvent>{
                  {std::string(Events::LAUNCH_FIRST_TIME), std::nullopt, ETrackingEndpoint::AMPLITUDE}, Started(1)}));
    const AnalyticsUserData& data = run.data();
    EXPECT_EQ(data.sessionCount, 1);
    EXPECT_EQ(data.sessionDuringDayCount, 1);
    EXPECT_EQ(data.activeDaysAfterInstall, 0);
    EXPECT_EQ(data.daysAfterInstall, 0);
    EXPECT_FALSE(data.isNewUser);
    EXPECT_TRUE(run.tracker.hasOpenSession());
    EXPECT_EQ(data.lastSeen, ToDateValue(clock.time())) << "the module's events are seen";
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    EXPECT_NE(store().GetString(AnalyticsModuleTracker::kStoreKey).find(R"("sessionCount":1,)"), std::string::npos);
}

TEST_F(AnalyticsModuleTrackerTest, LaterSessionsCountDaysAndCloseWhatAnEarlierRunLeftOpen) {
    {
        Launch first;
        first.tracker.StartSession();  // 2023-01-01 10:00, then the process dies
    }
    {
        Launch second;
        Advance(20min);
        // This moves the last-seen time of the session left open to 10:20, which StartSession then
        // takes as its end: 20 min after 10:00 is 1200 s, and the two hours that follow are not
        // counted.
        second.tracker.OnBeforeTrackEvent("game_level_started");  // the last event of the first run
        Advance(2h);
        second.tracker.StartSession();
        EXPECT_EQ(second.module.events, (std::vector<ReportedEvent>{Completed(1200.0, 1), Started(2)}))
            << "ended at its last event, never paused";
        EXPECT_EQ(second.data().sessionCount, 2);
        EXPECT_EQ(second.data().activeDaysAfterInstall, 0);
        EXPECT_EQ(second.data().daysAfterInstall, 0);
        second.tracker.PauseSession();
        // The session began at 12:20 and the quit comes at 12:30, hence 600 s. Unlike a resume
        // after a long pause, a quit does not end the session at the pause, which would give 0 s.
        Advance(10min);
        second.tracker.OnApplicationQuit();
        EXPECT_TRUE(log.Contains(LogLevel::Info, WithHeader("OnApplicationQuit :: hasOpenSession = True")));
        EXPECT_EQ(second.module.events.back(), Completed(600.0, 2)) << "quit ends the session now";
        EXPECT_FALSE(second.tracker.hasOpenSession());
    }
    // The clock stands at 12:30, and 21 h 29 min 59 s more make it one second short of a full day
    // since the install, but already the next date. The sessions of the day and the active days
    // follow the date; daysAfterInstall follows full periods of 24 hours.
    Advance(24h - 2h - 30min - 1s);  // 2023-01-02 09:59:59
    {
        Launch third;
        third.tracker.StartSession();
        EXPECT_EQ(third.module.events, (std::vector<ReportedEvent>{Started(1)})) << "the last session was closed";
        EXPECT_EQ(third.data().sessionDuringDayCount, 1);
        EXPECT_EQ(third.data().activeDaysAfterInstall, 1);
        EXPECT_EQ(third.data().daysAfterInstall, 0) << "not yet 24 hours";
        third.tracker.OnApplicationQuit();
    }
    // Exactly 24 hours are enough for daysAfterInstall to reach 1, while the active days stay at 1
    // because the third launch already counted this date.
    Advance(1s);
    Launch fourth;
    fourth.tracker.StartSession();
    EXPECT_EQ(fourth.data().sessionDuringDayCount, 2);
    EXPECT_EQ(fourth.data().activeDaysAfterInstall, 1);
    EXPECT_EQ(fourth.data().daysAfterInstall, 1);
    EXPECT_EQ(fourth.data().sessionCount, 4);
}

TEST_F(AnalyticsModuleTrackerTest, APauseLongerThanTheLimitEndsTheSessionAtThePause) {
    struct Case {
        Ticks pause;
        std::vector<ReportedEvent> onResume;
    };
    // A pause of exactly 300 s is still allowed; 301 s ends the session. Its length is then the 60
    // s before the pause, and the session that replaces it is the second of the day.
    const Case cases[] = {
        {299s, {}},
        {300s, {}},
        {301s, {Completed(60.0, 1), Started(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TotalSeconds(c.pause));
        // Each case starts as a new install, so the counts begin at 1 again. The clock is not set
        // back, but the three cases take 18 min together and stay on one date.
        store().DeleteAll();
        Launch run;
        run.tracker.StartSession();
        Advance(1min);
        run.tracker.PauseSession();
        Advance(c.pause);
        run.module.events.clear();
        run.tracker.ResumeSession();
        EXPECT_EQ(run.module.events, c.onResume);
        EXPECT_TRUE(run.tracker.hasOpenSession());
        EXPECT_EQ(run.data().sessionCount, c.onResume.empty() ? 1 : 2);
    }
}

TEST_F(AnalyticsModuleTrackerTest, AControlledInterruptionLeavesTheSessionAlone) {
    Launch run;
    MyGameAnalyticsTracker game;
    std::vector<AScriptableTracker<>*> trackers{&run.tracker, &game};
    // What the module does with the application's pause notifications.
    const auto notifyPause = [&](bool paused) {
        // One blocking tracker in the list is enough: the game tracker blocks here, the session
        // tracker does not. The state is read again at each notification.
        const bool controlled = AScriptableTracker<>::IsControlledInterruption(trackers);
        if (!controlled && !paused) run.tracker.ResumeSession();
        if (!controlled && paused) run.tracker.PauseSession();
    };
    run.tracker.StartSession();
    game.SwitchBlockEvents();
    EXPECT_TRUE(log.Contains(LogLevel::Info, WithHeader("Blocking events!")));
    ASSERT_TRUE(AScriptableTracker<>::IsControlledInterruption(trackers));

    run.module.events.clear();
    notifyPause(true);
    // Twice the 300 s limit. The session survives because the pause was not passed on to the
    // tracker; the same ten minutes after unblocking do end it.
    Advance(10min);
    notifyPause(false);
    EXPECT_TRUE(run.module.events.empty());
    EXPECT_FALSE(run.data().hasPausedTime);

    game.SwitchBlockEvents();
    EXPECT_TRUE(log.Contains(LogLevel::Info, WithHeader("Unblocking events!")));
    notifyPause(true);
    Advance(10min);
    notifyPause(false);
    EXPECT_EQ(run.module.Names(), (std::vector<std::string>{std::string(Events::LAUNCH_SESSION_COMPLETED),
                                                            std::string(Events::LAUNCH_SESSION_STARTED)}));
}

TEST_F(AnalyticsModuleTrackerTest, TimeSpentInGameCountsWholeSecondsOfScaledFrameTime) {
    Engine::Runtime runtime;
    Launch run;
    run.tracker.StartSession();
    Engine::Time::timeScale(0.5f);
    // At 60 frames a second and half speed each frame adds 1/120 s, so 300 frames make 2.5 s, of
    // which 2 whole seconds are counted.
    for (int frame = 0; frame < 300; ++frame) {  // 5 s of real time, 2.5 s of game time
        runtime.Frame();
        run.tracker.UpdateTimeSpentInGame(Engine::Time::deltaTime());
    }
    EXPECT_EQ(run.data().timeSpentInGame, 2);
    run.tracker.OnApplicationQuit();

    Launch next;
    next.tracker.StartSession();
    // One whole second of the 1.75 is added to the stored 2. The half second left over in the
    // first launch is not carried along: 0.5 + 1.75 would have added two.
    next.tracker.UpdateTimeSpentInGame(1.75f);
    EXPECT_EQ(next.data().timeSpentInGame, 3) << "added to what earlier sessions spent";
}

TEST_F(AnalyticsModuleTrackerTest, InstallParametersAndEventsBeforeTheSession) {
    Launch run;
    run.tracker.OnBeforeTrackEvent("early");
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, WithHeader("The event 'early' happened BEFORE Session Start! Please report this to the Core "
                                    "Team and try to find reproduction steps.")));
    run.tracker.StartSession();
    run.module.events.clear();
    Advance(26h);
    run.tracker.SetIDFA_GAID("ad-id");
    run.tracker.OnInstallParametersReceived();
    EXPECT_EQ(run.module.events,
              (std::vector<ReportedEvent>{
                  {std::string(Events::INSTALL_PARAMETERS_RECEIVED), std::nullopt, ETrackingEndpoint::AMPLITUDE},
                  {std::string(Events::INSTALL_PARAMETERS_RECEIVED), std::nullopt, ETrackingEndpoint::ADJUST}}));
    EXPECT_EQ(run.data().installParamChanged, "2023-01-02");
    EXPECT_NE(store().GetString(AnalyticsModuleTracker::kStoreKey).find(R"("idfa_gaid":"ad-id")"), std::string::npos);
}

TEST_F(AnalyticsModuleTrackerTest, AnInvalidStoredRecordStartsANewCohort) {
    // The record has a session count but no appName, so it fails the validity check and is
    // replaced as a whole: the 9 is not continued, and the cohort day is the date of this launch.
    store().SetString(AnalyticsModuleTracker::kStoreKey,
                      R"({"storeKey":"AnalyticsModule_User_Data","sessionCount":9})");
    Advance(48h);
    Launch run;
    run.tracker.StartSession();
    EXPECT_TRUE(log.Contains(LogLevel::Error, WithHeader("appName is invalid")));
    EXPECT_EQ(run.module.Names().front(), Events::LAUNCH_FIRST_TIME);
    EXPECT_EQ(run.data().cohortDay, "2023-01-03");
    EXPECT_EQ(run.data().sessionCount, 1);
}

}  // namespace
}  // namespace QModulesTests::Analytics
