#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/InstallParameters.h"
#include "analytics/adapters/AdjustAdapterEnabled.h"
#include "engine/core/Runtime.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::Json;
using Engine::LogLevel;

class AdjustAdapterTest : public AnalyticsTest {
protected:
    AdjustAdapterTest() {
        settings.adjustAndroidAppToken = "adj-token-secret";
        settings.delivery.mode = Vendors::DeliveryMode::Remote;
        settings.delivery.retryDelaySeconds = 0.01f;
        settings.delivery.flushEventCount = 1;
        settings.maxWaitForInstallParameters = 100.0f;
        settings.adjustEventTokens = {{"level_up", "lvlup1"},
                                      {"D3PROGRESSION_TOP_5", "d3top5"},
                                      {"D3PROGRESSION_TOP_20", "d3tp20"},
                                      {"last", "last01"}};
    }

    [[nodiscard]] EventStamp Stamp() const { return {"id-" + std::to_string(++m_stamps), clock.time(), 0}; }

    [[nodiscard]] std::unique_ptr<AdjustAdapterEnabled> MakeAdapter() {
        return std::make_unique<AdjustAdapterEnabled>(settings, tracker, [this](const AdjustAttribution& attribution) {
            // Both lists grow together, so one index gives a handover's campaign and the thread it
            // arrived on.
            handedOver.push_back(attribution.campaign);
            handedOverOn.push_back(std::this_thread::get_id());
        });
    }

    // Frames that take no time, while the client's worker talks to the server
    // in real time, until `done` holds; then two more, so that a routine that
    // waits for a completed task has resumed.
    bool RunFramesUntil(const std::function<bool()>& done) {
        const double step = runtime.clock().frameStep();
        // With a zero step the frames resume waiting routines without using up a simulated delay.
        // The old step is put back before returning, so a later RunFor advances as usual.
        runtime.clock().frameStep(0.0);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runtime.Frame();
            std::this_thread::sleep_for(1ms);
        }
        runtime.RunFrames(2);
        runtime.clock().frameStep(step);
        // Asks again after the two extra frames, so the result is false if the ten real seconds
        // ran out and the condition still does not hold.
        return done();
    }

    [[nodiscard]] std::vector<std::string> EventTokens() const {
        std::vector<std::string> tokens;
        for (const FaultServer::Request& request : server.Requests()) {
            if (request.path == "/adjust/event") tokens.push_back(request.form.at("event_token"));
        }
        return tokens;
    }

    Engine::Runtime runtime;
    AnalyticsModuleSettings settings;
    AnalyticsModuleTracker tracker;
    InstallParameters installParameters;
    FaultServer server;
    std::vector<std::string> handedOver;  // campaigns of the attributions handed to the module
    std::vector<std::thread::id> handedOverOn;

private:
    mutable int m_stamps = 0;
};

TEST_F(AdjustAdapterTest, AnAttributionFromTheWorkerReachesTheModuleOnTheMainThreadOncePerChange) {
    settings.simulateDelayForInstallParameters = 2.5f;
    settings.delivery.adjustUrl = server.Url("/adjust");
    settings.delivery.adjustAttributionUrl = server.Url("/attribution");
    std::mutex campaignMutex;
    std::string campaign = "first";
    int attributionRequests = 0;
    server.Respond([&](std::size_t, const FaultServer::Request& request) {
        FaultServer::Answer answer;
        if (request.path != "/attribution") return answer;
        const std::lock_guard lock(campaignMutex);
        // The first answer has none: the client asks again after a backoff.
        if (++attributionRequests == 1) {
            answer.status = 503;
            return answer;
        }
        answer.body = Json{{"attribution", {{"network", "Instagram Installs"}, {"campaign", campaign}}},
                           {"deeplink", "qgame://promo"}}
                          .dump();
        return answer;
    });
    const auto asked = [&] {
        const std::lock_guard lock(campaignMutex);
        return attributionRequests;
    };

    auto adjust = MakeAdapter();
    std::vector<std::string> deeplinks;
    adjust->DeferredDeeplinkReceived([&](const std::string& url) { deeplinks.push_back(url); });
    adjust->Initialize(installParameters);
    ASSERT_TRUE(RunFramesUntil([&] { return !deeplinks.empty(); }));
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(deeplinks, std::vector<std::string>{"qgame://promo"}) << "delivered by the receiving component";
    EXPECT_TRUE(handedOver.empty());
    runtime.RunFor(2.4);
    EXPECT_TRUE(handedOver.empty()) << "2.5 s after the client delivered it";
    runtime.RunFor(0.2);
    EXPECT_EQ(handedOver, std::vector<std::string>{"first"});
    EXPECT_EQ(handedOverOn, std::vector<std::thread::id>{std::this_thread::get_id()});

    ASSERT_TRUE(server.WaitForRequests(3));
    const std::vector<FaultServer::Request> requests = server.Requests();
    const auto session = std::ranges::find(requests, std::string("/adjust/session"), &FaultServer::Request::path);
    ASSERT_NE(session, requests.end());
    EXPECT_EQ(session->form.at("s2s"), "1");
    EXPECT_EQ(session->form.at("app_token"), "adj-token-secret");
    EXPECT_EQ(session->form.at("environment"), "sandbox");
    EXPECT_EQ(session->form.at("web_uuid"), device.id) << "a desktop's device id";
    for (const char* undefined : {"url_strategy", "needs_cost", "external_device_id"}) {
        EXPECT_FALSE(session->form.contains(undefined)) << undefined << ": not a server-to-server parameter";
    }
    EXPECT_FALSE(session->headers.contains("authorization")) << "no S2S token is set";
    EXPECT_EQ(runtime.scenes().persistentScene().GetRootGameObjects().size(), 1u) << "the \"Adjust\" object";

    // Later runs: the same attribution is no news, a changed one is.
    for (const char* next : {"first", "second"}) {
        {
            const std::lock_guard lock(campaignMutex);
            campaign = next;
        }
        const int before = asked();
        adjust.reset();
        adjust = MakeAdapter();
        adjust->Initialize(installParameters);
        ASSERT_TRUE(RunFramesUntil([&] { return asked() > before; }));
        std::this_thread::sleep_for(200ms);  // the answer handled on the worker
        runtime.RunFrames(2);
        runtime.RunFor(3.0);
    }
    EXPECT_EQ(handedOver, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdjustAdapterTest, WithoutAnAttributionEventsGoAfterWholeSecondsOfWaiting) {
    settings.maxWaitForInstallParameters = 10.9f;
    auto adjust = MakeAdapter();
    adjust->Initialize(installParameters);
    // 9.9 s is still under the ten whole seconds; 0.2 s more makes 10.1 s, past 10 but short of
    // 10.9.
    runtime.RunFor(9.9);
    EXPECT_FALSE(installParameters.canBeSent());
    runtime.RunFor(0.2);
    EXPECT_TRUE(installParameters.canBeSent()) << "10.9 waits 10 s";
    EXPECT_FALSE(installParameters.haveBeenReceived());

    EXPECT_TRUE(Logged(LogLevel::Info, "Initialize Adjust"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Adjust] no server URL configured: records are only logged"));
    bool sessionLogged = false;
    for (const std::string& line : log.Messages(LogLevel::Info)) {
        // The app token must not appear in any info line, even though the unsent records are
        // logged with their content.
        EXPECT_EQ(line.find("adj-token-secret"), std::string::npos) << line;
        sessionLogged |= line.starts_with(R"([Adjust] not sent (delivery off): {"kind":"session",)");
    }
    EXPECT_TRUE(sessionLogged);
}

TEST_F(AdjustAdapterTest, EventsGoAsTextAndProgressionEventsOnlyOnceInTheFirstFourDays) {
    settings.delivery.adjustUrl = server.Url("/adjust");
    tracker.userData().daysAfterInstall = 2;
    {
        auto adjust = MakeAdapter();
        adjust->Initialize(installParameters);
        adjust->TrackEvent("level_up", {{"bad value", std::nullopt}, {"level", 5}, {"ratio", 0.5f}}, Stamp());
        adjust->TrackEvent("D3PROGRESSION_TOP_5", {}, Stamp());
        adjust->TrackEvent("D3PROGRESSION_TOP_5", {}, Stamp());
        adjust->TrackEvent("without_token", {}, Stamp());
        adjust->TrackEvent("without_token", {}, Stamp());
        tracker.userData().daysAfterInstall = 4;
        adjust->TrackEvent("D3PROGRESSION_TOP_20", {}, Stamp());
        adjust->TrackAdRevenue({.source = "ironsource_sdk",
                                .revenue = 0.02,
                                .currency = "USD",
                                .adRevenueNetwork = "Example Network",
                                .adRevenueUnit = "rewarded",
                                .adRevenuePlacement = "level_end"});
        adjust->TrackEvent("last", {}, Stamp());
        ASSERT_TRUE(server.WaitForRequests(5));
    }
    EXPECT_EQ(EventTokens(), (std::vector<std::string>{"lvlup1", "d3top5", "last01"})) << "the dashboard's tokens";
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{WithHeader("No Adjust event token for \"without_token\" in the settings' "
                                                  "adjustEventTokens: it is not sent to Adjust")})
        << "once per event name";
    EXPECT_EQ(server.Requests()[1].form.at("callback_params"), R"({"bad value":"null","level":"5","ratio":"0.5"})");
    const FaultServer::Request adRevenue = server.Requests()[3];
    EXPECT_EQ(adRevenue.path, "/adjust/ad_revenue");
    EXPECT_EQ(adRevenue.form.at("source"), "ironsource_sdk");
    EXPECT_EQ(adRevenue.form.at("revenue"), "0.02");
    EXPECT_EQ(adRevenue.form.at("ad_revenue_network"), "Example Network");
    EXPECT_EQ(adRevenue.form.at("ad_revenue_placement"), "level_end");
    EXPECT_EQ(store().GetString(AdjustAdapterEnabled::kProgressionEventsKey), R"({"list":["D3PROGRESSION_TOP_5"]})");

    tracker.userData().daysAfterInstall = 0;
    EXPECT_FALSE(MakeAdapter()->CanTrackEvent("D3PROGRESSION_TOP_5")) << "remembered by the next adapter";
    EXPECT_TRUE(MakeAdapter()->CanTrackEvent("D3PROGRESSION_TOP_20"));
    store().SetString(AdjustAdapterEnabled::kProgressionEventsKey, "not a list");
    EXPECT_TRUE(MakeAdapter()->CanTrackEvent("D3PROGRESSION_TOP_5")) << "a damaged list reads as empty";
}

}  // namespace
}  // namespace QModulesTests::Analytics
