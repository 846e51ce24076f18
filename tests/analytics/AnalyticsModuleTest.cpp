#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "analytics/AnalyticsModule.h"
#include "analytics/EventsBeforeStart.h"
#include "analytics/NoUserDataScriptableTracker.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Resources.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::Json;
using Engine::LogLevel;

constexpr const char* kAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// Either answers with a completed task, so that a start can finish inside Initialize, or returns
// the task of `answer`. In that mode the start hangs until the test sets a result or cancels it,
// and what happens in between can be examined.
class FakeAdvertisingIdentifier final : public IAdvertisingIdentifier {
public:
    bool answersAtOnce = true;
    Engine::TaskCompletionSource<std::string> answer;

    [[nodiscard]] bool isTrackingAllowed() const override { return true; }
    [[nodiscard]] Engine::Task<std::string> GetAsync() override {
        return answersAtOnce ? Engine::FromResult(std::string(kAdvertisingId)) : answer.task();
    }
};

// A part of the game that reports; not listed in the settings, so it adds no
// user data.
class GameTracker final : public NoUserDataScriptableTracker {
public:
    using AScriptableTracker<>::TrackAdRevenue;
    using AScriptableTracker<>::TrackRevenue;

    // Passes no parameters with the event. The endpoint defaults to Amplitude, so only tests that
    // look at another service name one.
    void Report(std::string_view name, ETrackingEndpoint endPoint = ETrackingEndpoint::AMPLITUDE) {
        TrackEvent(name, nullptr, endPoint);
    }
};

class AnalyticsModuleTest : public AnalyticsTest {
protected:
    AnalyticsModuleTest() {
        Engine::Resources::SetRoot(m_dir.Path() / "content");
        AnalyticsModule::Setup({.advertisingIdentifier = &identifier});
    }
    ~AnalyticsModuleTest() override {
        AnalyticsModule::Setup({});
        Engine::Resources::SetRoot({});
    }

    // The services the tests do not look at are off; delivery is remote, so
    // a client without a URL only logs and Adjust reports no attribution of
    // its own. `changes` are merged in.
    void WriteSettings(const Json& changes = Json::object()) {
        Json settings = {{"enableAmplitudeAndroid", true},
                         {"enableFacebookAndroid", false},
                         {"enableAdjustAndroid", false},
                         {"delivery", {{"mode", "remote"}, {"retryDelaySeconds", 0.01}, {"quitGraceSeconds", 0.5}}},
                         {"trackers", {"AnalyticsModuleTracker"}}};
        // Merging goes into nested objects: a change of {"delivery": {"flushEventCount": 1}} keeps
        // the remote mode and the retry delay. Arrays are replaced whole, so an empty trackers
        // array really leaves no tracker.
        settings.update(changes, true);
        const std::filesystem::path file = Engine::Resources::FileOf("Analytics/Settings");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test starts the module.
        std::ofstream(file) << settings.dump();
    }

    // "<endpoint> <event>" of every event handed to an adapter, in order.
    [[nodiscard]] std::vector<std::string> Sent() const {
        const std::string prefix = WithHeader("InternalTrackEvent [");
        std::vector<std::string> sent;
        for (const std::string& line : log.Messages(LogLevel::Info)) {
            if (!line.starts_with(prefix)) continue;
            // Keeps the rest of the first line only. Without a line break find gives npos, and the
            // resulting huge count is cut by substr to what the line holds.
            std::string entry = line.substr(prefix.size(), line.find('\n') - prefix.size());
            // Turns "AMPLITUDE]: live" into "AMPLITUDE live". A line without that separator would
            // make replace throw, so a changed log format fails loudly.
            entry.replace(entry.find("]: "), 3, " ");
            sent.push_back(entry);
        }
        return sent;
    }

    // Frames that take no time until `done` holds, while worker threads talk
    // to servers in real time.
    bool RunFramesUntil(const std::function<bool()>& done) {
        const double step = runtime.clock().frameStep();
        // Stops simulated time, so waiting for a server does not bring the attribution timeout
        // nearer. The loop gives up after ten real seconds.
        runtime.clock().frameStep(0.0);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runtime.Frame();
            std::this_thread::sleep_for(1ms);
        }
        runtime.clock().frameStep(step);
        return done();
    }

    [[nodiscard]] AnalyticsModule* Module() const { return Engine::FindObjectOfType<AnalyticsModule>(); }

    // The module of this run goes; the next run opens the store as the disk
    // has it.
    void NextRun() {
        if (AnalyticsModule* module = Module()) Engine::Destroy(module->gameObject());
        runtime.Frame();
        Restart();
    }

    [[nodiscard]] std::string OnDisk(std::string_view key) const { return Engine::SettingsStore(m_dir.Path()).GetString(key); }

    // Every event the Amplitude server took, in order.
    [[nodiscard]] std::vector<Json> AmplitudeEvents() const {
        std::vector<Json> events;
        for (const FaultServer::Request& request : amplitude.Requests()) {
            if (request.status != 200) continue;
            const Json body = BodyOf(request);
            for (const Json& event : body.at("events")) events.push_back(event);
        }
        return events;
    }

    FakeAdvertisingIdentifier identifier;
    GameTracker game;
    FaultServer amplitude;
    FaultServer adjust;
    Engine::Runtime runtime;  // after what the module uses: it ends first
};

const std::vector<std::string> kFirstSession{"AMPLITUDE LAUNCH_FIRST_TIME", "AMPLITUDE LAUNCH_SESSION_STARTED"};

TEST_F(AnalyticsModuleTest, WithAdjustOffEventsGoStraightAndASecondInitializeOnlyLogs) {
    WriteSettings();
    const Engine::Task<bool> start = AnalyticsModule::Initialize();
    EXPECT_TRUE(start.IsCompletedSuccessfully()) << "nothing to wait for";
    EXPECT_TRUE(AnalyticsModule::isInitialized());
    EXPECT_EQ(Sent(), kFirstSession);
    game.Report("level_up", ETrackingEndpoint::ADJUST);
    EXPECT_EQ(Sent().back(), "ADJUST level_up") << "without waiting for a frame";

    const std::vector<std::string> info = log.Messages(LogLevel::Info);
    const auto pending =
        std::ranges::find(info, WithHeader("Pending events? 0\nhave install parameters been received? False"));
    ASSERT_NE(pending, info.end());
    EXPECT_EQ(*(pending + 1), WithHeader("Getting Trackers"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Skipping Adjust Initialization"));
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "TrackEvent [ADJUST]: level_up :: Install Parameters: Have been received? "
                       "False :: Can be sent? True"));

    const Engine::Task<bool> again = AnalyticsModule::Initialize("user-2");
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(Logged(LogLevel::Error, "Analytics Module was already initialized!"));
    const auto& kept = runtime.scenes().persistentScene().GetRootGameObjects();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->name(), "__AnalyticsModule__");
    EXPECT_EQ(AnalyticsModule::GetUserData("idfa_gaid"), AnalyticsValue(kAdvertisingId));
}

TEST_F(AnalyticsModuleTest, OnAFreshInstallEventsWaitForTheAttributionTimeOutThenGoOnePerFrameInOrder) {
    WriteSettings({{"enableAdjustAndroid", true}, {"adjustLogLevel", 7}});
    const Engine::Task<bool> start = AnalyticsModule::Initialize();
    EXPECT_TRUE(AnalyticsModule::isInitialized()) << "the session is open";
    runtime.RunFor(5.0);
    game.Report("at_5_s");
    runtime.RunFor(4.9);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(start.IsCompleted());
    EXPECT_EQ(TrackEventCacheDataQueue::Load().Count(), 3u) << "queued in the store";

    for (int frame = 0; frame < 60 && Sent().empty(); ++frame) runtime.Frame();
    ASSERT_EQ(Sent().size(), 1u) << "after 10 s";
    game.Report("behind_the_queue");
    for (std::size_t sent = 2; sent <= 4; ++sent) {
        runtime.Frame();
        EXPECT_EQ(Sent().size(), sent) << "one per frame";
    }
    game.Report("straight");
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"AMPLITUDE LAUNCH_FIRST_TIME", "AMPLITUDE LAUNCH_SESSION_STARTED",
                                        "AMPLITUDE at_5_s", "AMPLITUDE behind_the_queue", "AMPLITUDE straight"}));
    EXPECT_TRUE(Logged(LogLevel::Info, "Track Pending Event: LAUNCH_FIRST_TIME :: Remaining: 2"));
    EXPECT_EQ(TrackEventCacheDataQueue::Load().Count(), 0u);
    runtime.RunFrames(2);
    EXPECT_TRUE(start.IsCompletedSuccessfully());
}

TEST_F(AnalyticsModuleTest, AnEventReportedWhileTheSessionIsClosedIsSentAfterTheNextOne) {
    WriteSettings();
    EXPECT_TRUE(AnalyticsModule::GetAllUserData().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Analytics Module needs to be initialized!"));

    identifier.answersAtOnce = false;
    const Engine::Task<bool> start = AnalyticsModule::Initialize();
    game.Report("during_the_start");  // a fresh install has no open session yet
    EXPECT_TRUE(Sent().empty());
    identifier.answer.SetResult(kAdvertisingId);
    runtime.RunFrames(2);

    EXPECT_EQ(Sent(), (std::vector<std::string>{"AMPLITUDE LAUNCH_FIRST_TIME", "AMPLITUDE during_the_start",
                                                "AMPLITUDE LAUNCH_SESSION_STARTED"}));
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Messages(LogLevel::Error).size() == 1u) << "no event was seen before the session";
}

TEST_F(AnalyticsModuleTest, AmplitudeEventsCarryTheInstallParametersOnceTheAttributionArrived) {
    adjust.Respond([](std::size_t, const FaultServer::Request& request) {
        FaultServer::Answer answer;
        if (request.path != "/attribution") return answer;
        answer.body =
            Json{{"attribution", {{"network", "Instagram Installs"}, {"adgroup", "ag-1"}, {"campaign", "c-1"}}}}.dump();
        return answer;
    });
    WriteSettings({{"enableAdjustAndroid", true},
                   {"adjustAndroidAppToken", "adj-token"},
                   {"adjustEventTokens", {{"INSTALL_PARAMETERS_RECEIVED", "ip4r3c"}}},
                   {"delivery",
                    {{"amplitudeUrl", amplitude.Url("/2/httpapi")},
                     {"adjustUrl", adjust.Url()},
                     {"adjustAttributionUrl", adjust.Url("/attribution")},
                     {"flushEventCount", 1}}}});
    const Engine::Task<bool> start = AnalyticsModule::Initialize();
    const std::int64_t reportedAt = 1672567200000;  // the test clock's start, in ms
    Advance(5s);
    ASSERT_TRUE(RunFramesUntil([&] { return start.IsCompleted() && Sent().size() == 4; }));
    game.Report("live");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"AMPLITUDE LAUNCH_FIRST_TIME", "AMPLITUDE LAUNCH_SESSION_STARTED",
                                                "AMPLITUDE INSTALL_PARAMETERS_RECEIVED",
                                                "ADJUST INSTALL_PARAMETERS_RECEIVED", "AMPLITUDE live"}));
    ASSERT_TRUE(RunFramesUntil([&] { return amplitude.CountEvents().distinctInsertIds == 4; }));
    ASSERT_TRUE(RunFramesUntil([&] { return adjust.Requests().size() >= 3; }));

    std::vector<Json> events;
    for (const FaultServer::Request& request : amplitude.Requests()) {
        const Json batch = BodyOf(request);
        for (const Json& event : batch.at("events")) events.push_back(event);
    }
    ASSERT_EQ(events.size(), 4u);
    const Json queued = events[0];
    EXPECT_EQ(queued["event_type"], "LAUNCH_FIRST_TIME");
    EXPECT_EQ(queued["time"], reportedAt) << "when it was reported, not when it left the queue";
    const Json properties = queued.at("user_properties");
    EXPECT_EQ(properties["adjust_network_init"], "Instagram Installs");
    EXPECT_EQ(properties["adjust_network_act"], "Instagram Installs");
    EXPECT_EQ(properties["media_source"], "Facebook Ads");
    EXPECT_EQ(properties["af_siteid"], "ag-1");
    EXPECT_EQ(properties["idfa_gaid"], kAdvertisingId);
    EXPECT_EQ(properties["session"], "1") << "a queued value comes back as text";
    EXPECT_FALSE(properties.contains("adjust_costAmount_init")) << "no cost";
    const Json live = events[3];
    EXPECT_EQ(live["event_type"], "live");
    EXPECT_EQ(live["time"], reportedAt + 5000);
    EXPECT_EQ(live["user_properties"]["session"], 1);
    EXPECT_EQ(live["user_properties"]["install_parameters_updated"], "2023-01-01");

    const std::vector<FaultServer::Request> packages = adjust.Requests();
    const auto adjustEvent = std::ranges::find(packages, std::string("/event"), &FaultServer::Request::path);
    ASSERT_NE(adjustEvent, packages.end());
    EXPECT_EQ(adjustEvent->form.at("event_token"), "ip4r3c");
    EXPECT_EQ(adjustEvent->form.at("callback_params"), "{}") << "Adjust gets no user data";
    EXPECT_EQ(adjustEvent->form.at("app_token"), "adj-token");
}

TEST_F(AnalyticsModuleTest, RevenueGoesToAmplitudeAndAdRevenueOnlyToAdjust) {
    WriteSettings({{"enableAdjustAndroid", true}, {"adjustLogLevel", 1}});
    static_cast<void>(AnalyticsModule::Initialize());
    game.TrackAdRevenue(std::nullopt, "Example Network", "rewarded", "level_end", ETrackingEndpoint::ADJUST);
    game.TrackAdRevenue(0.5, "Example Network", "rewarded", "level_end", ETrackingEndpoint::AMPLITUDE);
    game.TrackAdRevenue(0.5, "Example Network", "rewarded", "level_end", ETrackingEndpoint::FIREBASE);
    game.TrackRevenue("gem_pack", 1, 0.99f);

    bool adRevenueLogged = false;
    for (const std::string& line : log.Messages(LogLevel::Info)) {
        adRevenueLogged |= line.find(R"("kind":"ad_revenue",)") != std::string::npos &&
                           line.find(R"("source":"ironsource_sdk","revenue":0.0,"currency":"USD",)"
                                     R"("ad_revenue_network":"Example Network","ad_revenue_unit":"rewarded",)"
                                     R"("ad_revenue_placement":"level_end")") != std::string::npos;
    }
    EXPECT_TRUE(adRevenueLogged) << "handed to the Adjust client (which only logs without a URL)";
    EXPECT_TRUE(Logged(LogLevel::Error, "Amplitude ad revenue tracking is not supported."));
    EXPECT_TRUE(Logged(LogLevel::Error, "Firebase ad revenue tracking is not supported."));
    EXPECT_TRUE(Logged(LogLevel::Info, "TrackRevenue [gem_pack]:\nQuantity: 1\nPrice in USD: 0.99"));
    EXPECT_TRUE(Sent().empty()) << "neither passes the gates";
}

TEST_F(AnalyticsModuleTest, PauseQuitAndFrameTimeReachTheSessionTracker) {
    WriteSettings();
    static_cast<void>(AnalyticsModule::Initialize());
    runtime.RunFor(3.5);
    // 3.5 s of frames are reported as 3, in whole seconds.
    EXPECT_EQ(AnalyticsModule::GetUserData("time_spent_in_game"), AnalyticsValue(3));

    AnalyticsModule& module = *Module();
    Engine::ComponentDispatch::ApplicationPause(module, true);
    Engine::ComponentDispatch::ApplicationPause(module, true);
    // Moves the clock by a minute without running frames. That is too short a break to end the
    // session, so no completed or new start event may appear.
    Advance(60s);
    Engine::ComponentDispatch::ApplicationPause(module, false);
    const std::vector<std::string> info = log.Messages(LogLevel::Info);
    EXPECT_EQ(std::ranges::count(info, WithHeader("OnApplicationPause(True): isControlledInterruption = False")), 1)
        << "a repeated notification is ignored";
    EXPECT_TRUE(Logged(LogLevel::Info, "OnApplicationPause(False): isControlledInterruption = False"));
    EXPECT_EQ(Sent(), kFirstSession) << "a short pause continues the session";

    runtime.NotifyApplicationQuit();
    EXPECT_EQ(Sent().back(), "AMPLITUDE LAUNCH_SESSION_COMPLETED");
}

TEST_F(AnalyticsModuleTest, AFailedOrCancelledStartIsLoggedAndALaterOneStartsAfresh) {
    WriteSettings({{"trackers", Json::array()}});
    EXPECT_TRUE(AnalyticsModule::Initialize().IsCompleted());
    EXPECT_FALSE(AnalyticsModule::isInitialized());
    const std::vector<std::string> exceptions = log.Messages(LogLevel::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("The analytics settings list no AnalyticsModuleTracker"), std::string::npos)
        << exceptions[0];

    WriteSettings();
    identifier.answersAtOnce = false;
    const Engine::Task<bool> cancelled = AnalyticsModule::Initialize();
    identifier.answer.SetCanceled();
    runtime.RunFrames(3);
    ASSERT_TRUE(cancelled.IsCompletedSuccessfully()) << "completes after its log line";
    EXPECT_FALSE(cancelled.Result()) << "and reports that the module did not start";
    EXPECT_TRUE(Logged(LogLevel::Warning, "Initialization Canceled!"));
    EXPECT_FALSE(AnalyticsModule::isInitialized());

    identifier.answersAtOnce = true;
    EXPECT_TRUE(AnalyticsModule::Initialize().IsCompletedSuccessfully());
    EXPECT_TRUE(AnalyticsModule::isInitialized());
    runtime.Frame();
    EXPECT_EQ(Sent(), kFirstSession) << "no module of the failed starts is left to send twice";
    EXPECT_EQ(runtime.scenes().persistentScene().GetRootGameObjects().size(), 1u);
}

TEST_F(AnalyticsModuleTest, AStartThatCannotReadItsSettingsEndsWithOneLineAndLetsTheCallerGoOn) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "settings file missing" : "a typo in trackers");
        log.Clear();
        WriteSettings({{"trackers", {"AnalyticsModuleTracker", "UserConsentTrackr"}}});
        if (missing) std::filesystem::remove(Engine::Resources::FileOf("Analytics/Settings"));
        const Engine::Task<bool> start = AnalyticsModule::Initialize();
        runtime.RunFrames(2);
        ASSERT_TRUE(start.IsCompletedSuccessfully());
        EXPECT_FALSE(start.Result()) << "a failure, not a success";
        EXPECT_FALSE(AnalyticsModule::isInitialized());
        EXPECT_EQ(log.Messages(LogLevel::Exception).size() + log.Messages(LogLevel::Error).size(), 1u);
    }
}

// What a kill must not lose: the session's user data from its start on, and
// a queued event shortly after it was reported.
TEST_F(AnalyticsModuleTest, WhatTheModuleKeepsReachesTheDiskSoonAfterItChanges) {
    WriteSettings({{"enableAdjustAndroid", true}, {"adjustLogLevel", 7}});
    static_cast<void>(AnalyticsModule::Initialize());
    // Opens a new store on the same directory for each question, so the answer comes from what was
    // saved and not from the values the running module holds.
    const auto onDisk = [this](std::string_view key) { return Engine::SettingsStore(m_dir.Path()).GetString(key); };
    // No frame has run since Initialize, so the user data must have been written during the start
    // itself.
    EXPECT_NE(onDisk("AnalyticsModule_User_Data").find(R"("isNewUser":false)"), std::string::npos)
        << "a run killed now is not a new install next time";
    EXPECT_NE(onDisk("AnalyticsModule_User_Data").find(R"("hasOpenSession":true)"), std::string::npos);

    game.Report("waits");
    // Queue changes are saved after a delay, so the test runs 0.1 s longer than that before it
    // looks at the disk.
    runtime.RunFor(AnalyticsModule::kQueueSaveDelaySeconds + 0.1);
    EXPECT_NE(onDisk(TrackEventCacheDataQueue::kStoreKey).find(R"("eventName":"waits")"), std::string::npos);

    // Quitting closes the session and saves at once, with no frame in between. The attribution
    // wait is still on, so the closing event ends up in the stored queue instead of being sent.
    runtime.NotifyApplicationQuit();
    EXPECT_NE(onDisk("AnalyticsModule_User_Data").find(R"("hasOpenSession":false)"), std::string::npos);
    EXPECT_NE(onDisk(TrackEventCacheDataQueue::kStoreKey).find("LAUNCH_SESSION_COMPLETED"), std::string::npos);
}

TEST_F(AnalyticsModuleTest, EventsReportedBeforeTheStartAreHeldThroughAQuitAndGoOutWithTheStart) {
    WriteSettings({{"delivery", {{"amplitudeUrl", amplitude.Url("/2/httpapi")}, {"flushEventCount", 1}}}});
    game.Report("popup_shown");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << "held, not refused";
    EXPECT_NE(OnDisk(EventsBeforeStart::kStoreKey).find("popup_shown"), std::string::npos) << "on disk at once";

    NextRun();  // the player quit from the menu
    Advance(5s);
    ASSERT_TRUE(AnalyticsModule::Initialize().IsCompletedSuccessfully());
    ASSERT_TRUE(RunFramesUntil([&] { return amplitude.CountEvents().distinctInsertIds == 3; }));
    const std::vector<Json> events = AmplitudeEvents();
    const auto held = std::ranges::find_if(events, [](const Json& event) { return event["event_type"] == "popup_shown"; });
    ASSERT_NE(held, events.end());
    EXPECT_EQ((*held)["time"], 1672567200000) << "when it was reported";
    EXPECT_EQ((*held)["user_properties"]["session"], "1") << "with the user data of the start";
    EXPECT_FALSE(Engine::SettingsStore(m_dir.Path()).HasKey(EventsBeforeStart::kStoreKey)) << "queued, then let go";

    // Without a set-up nothing is held: the report is the error it always was.
    NextRun();
    AnalyticsModule::Setup({});
    game.Report("unheld");
    EXPECT_TRUE(Logged(LogLevel::Error, "Initialize the Analytics Module before tracking any event. Caused by: GameTracker"));
}

// A kill during the drain must neither lose an event nor let it come back
// under a new insert id.
TEST_F(AnalyticsModuleTest, AQueuedEventLeavesTheStoredQueueOnlyOnceItsClientHasStoredIt) {
    WriteSettings({{"enableAdjustAndroid", true},
                   {"adjustLogLevel", 7},
                   {"maxWaitForInstallParameters", 1},
                   {"delivery", {{"amplitudeUrl", amplitude.Url("/2/httpapi")}, {"flushEventCount", 1000}}}});
    static_cast<void>(AnalyticsModule::Initialize());
    game.Report("queued");
    runtime.RunFor(0.6);
    const std::string storedIds = OnDisk(TrackEventCacheDataQueue::kIdsStoreKey);
    ASSERT_EQ(TrackEventCacheDataQueue::Load().Count(), 3u) << "the session's two and the game's";

    // The outbox cannot take them for a moment: the drain hands them over,
    // and the stored queue still holds them.
    sqlite3* blocker = nullptr;
    sqlite3_open((m_dir.Path() / "analytics" / "amplitude-outbox.db").c_str(), &blocker);
    sqlite3_busy_timeout(blocker, 2000);  // the client may be making the file
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    runtime.RunFor(0.5);  // the attribution's wait ends: one event a frame
    ASSERT_TRUE(RunFramesUntil([&] { return Sent().size() == 3; }));
    runtime.RunFor(AnalyticsModule::kQueueSaveDelaySeconds + 0.1);
    EXPECT_EQ(OnDisk(TrackEventCacheDataQueue::kIdsStoreKey), storedIds) << "all three, with their ids";

    sqlite3_exec(blocker, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    ASSERT_TRUE(RunFramesUntil([&] { return OnDisk(TrackEventCacheDataQueue::kStoreKey) == R"({"m_data":[]})"; }))
        << "once stored, they leave the queue";

    NextRun();  // sends what waits
    std::vector<std::string> sentIds;
    for (const Json& event : AmplitudeEvents()) sentIds.push_back(event["insert_id"]);
    EXPECT_EQ(Json({{"list", sentIds}}).dump(), storedIds) << "each once, under the id it was queued with";
}

TEST_F(AnalyticsModuleTest, ACallDuringTheStartWaitsForTheSameModule) {
    WriteSettings({{"enableAdjustAndroid", true}, {"adjustLogLevel", 7}});
    const Engine::Task<bool> first = AnalyticsModule::Initialize();
    const Engine::Task<bool> second = AnalyticsModule::Initialize();
    runtime.RunFor(10.5);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(runtime.scenes().persistentScene().GetRootGameObjects().size(), 2u) << "one module and its \"Adjust\"";
    EXPECT_EQ(Sent(), kFirstSession);
}

}  // namespace
}  // namespace QModulesTests::Analytics
