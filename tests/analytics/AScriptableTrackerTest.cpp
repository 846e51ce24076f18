#include "analytics/AScriptableTracker.h"

#include <fmt/format.h>

#include "analytics/NoUserDataScriptableTracker.h"
#include "analytics/sample/MyGameAnalyticsTracker.h"
#include "engine/core/Random.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::LogLevel;

// The using declarations make these inherited methods public here, so that tests can call them
// directly.
class ProbeTracker final : public NoUserDataScriptableTracker {
public:
    using AScriptableTracker<>::TrackAdRevenue;
    using AScriptableTracker<>::TrackEvent;
    using AScriptableTracker<>::TrackProgressionEvent;
    using AScriptableTracker<>::TrackRevenue;
};

class AScriptableTrackerTest : public AnalyticsTest {};

TEST_F(AScriptableTrackerTest, ReportsWithoutTheModuleAreDroppedWithAnError) {
    ProbeTracker probe;
    probe.TrackEvent("e", nullptr, ETrackingEndpoint::AMPLITUDE);
    probe.TrackRevenue("coins", 1, 0.99f);
    probe.TrackAdRevenue(0.5, "Example Network", "banner", "main", ETrackingEndpoint::ADJUST);
    MyGameAnalyticsTracker game;
    game.TrackLevelStart();
    const std::string error = "Initialize the Analytics Module before tracking any event. Caused by: ";
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (std::vector<std::string>{WithHeader(error + "ProbeTracker"), WithHeader(error + "ProbeTracker"),
                                  WithHeader(error + "ProbeTracker"), WithHeader(error + "MyGameAnalyticsTracker")}));
}

TEST_F(AScriptableTrackerTest, EachEventReachesItsOwnSubscribers) {
    ProbeTracker probe;
    ModuleStandIn module;
    std::vector<std::string> revenue;
    const Subscription revenueSubscription =
        AScriptableTracker<>::onRevenueTracked().Subscribe([&](std::string_view item, int quantity, float price) {
            revenue.push_back(fmt::format("{} {} {}", item, quantity, price));
        });

    const AnalyticsDictionary parameters{{"level", 3}};
    probe.TrackProgressionEvent(EProgressionEvent::D3PROGRESSION_TOP_20, &parameters);
    probe.TrackRevenue("coins", 2, 0.99f);
    probe.TrackAdRevenue(std::nullopt, "n", "u", "p", ETrackingEndpoint::ADJUST);

    EXPECT_EQ(module.events,
              (std::vector<ReportedEvent>{{"D3PROGRESSION_TOP_20", parameters, ETrackingEndpoint::ADJUST}}));
    EXPECT_EQ(revenue, std::vector<std::string>{"coins 2 0.99"});
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u) << "only the ad revenue had no subscriber";
    EXPECT_EQ(ParseProgressionEvent("D3PROGRESSION_TOP_50"), EProgressionEvent::D3PROGRESSION_TOP_50);
    // Parsing is case-sensitive: the lower-case spelling yields no value.
    EXPECT_EQ(ParseProgressionEvent("d3progression_top_50"), std::nullopt);
}

TEST(TrackerEventTest, SubscriptionsControlWhoIsCalled) {
    TrackerEvent<int> event;
    std::vector<std::string> calls;
    // Both handles are declared before the first listener because its lambda captures them by
    // reference and uses them during the raise.
    Subscription late;
    Subscription second;
    Subscription first = event.Subscribe([&](int value) {
        calls.push_back(fmt::format("first {}", value));
        second.Reset();  // removed during the raise: not called any more
        if (!late.IsActive()) late = event.Subscribe([&](int v) { calls.push_back(fmt::format("late {}", v)); });
    });
    // Subscribed after the first listener and thus due after it, which lets the first one remove
    // it in time.
    second = event.Subscribe([&](int value) { calls.push_back(fmt::format("second {}", value)); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"})) << "a listener added during a raise waits for the next";
    calls.clear();
    // Moving the handle must keep the listener registered; the next raise still reaches it.
    Subscription moved = std::move(first);
    event.Raise(2);
    // The listener added in the previous raise now runs, and only once, because the IsActive check
    // stops a second subscription.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));

    moved.Reset();
    late.Reset();
    EXPECT_FALSE(event.HasSubscribers());
    auto outlives = std::make_unique<TrackerEvent<int>>();
    Subscription dangling = outlives->Subscribe([](int) {});
    // Destroys the event while a handle to it still exists.
    outlives.reset();
    dangling.Reset();  // the event is gone: nothing to remove, no crash
}

TEST_F(AScriptableTrackerTest, TheSampleGameTracker) {
    // A fixed seed makes the sample's random values repeatable.
    Engine::Random::InitState(7);
    MyGameAnalyticsTracker game;
    ModuleStandIn module;
    game.Initialize();
    game.TrackLevelStart();
    game.TrackLevelEnd();
    // The returned name is the endpoint now in use: the pause event sent next is expected at
    // FIREBASE, while the opening one went to AMPLITUDE.
    EXPECT_EQ(game.SwitchEndPoint(), "FIREBASE");
    game.OnApplicationPause(true);
    EXPECT_EQ(game.SwitchEndPoint(), "AMPLITUDE");

    // Initialising, level start, level end and pause report one event each; switching endpoints
    // reports none. It is an ASSERT because the checks below index into the list.
    ASSERT_EQ(module.events.size(), 4u);
    EXPECT_EQ(module.events[0],
              (ReportedEvent{"Initializing my awesome game tracker!", std::nullopt, ETrackingEndpoint::AMPLITUDE}));
    const AnalyticsValue* level = module.events[1].data->Find("level");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->TryGet<int>(), nullptr);
    EXPECT_GE(*level->TryGet<int>(), 1);
    EXPECT_LE(*level->TryGet<int>(), 9);
    const AnalyticsDictionary& completed = *module.events[2].data;
    EXPECT_EQ(module.events[2].name, "game_level_completed");
    // The end event must repeat the level number of the start event, not draw a new one.
    EXPECT_EQ(*completed.Find("level"), *level);
    // Either result is accepted, so the test does not depend on which one the seed produces.
    EXPECT_TRUE(*completed.Find("result") == AnalyticsValue("win") ||
                *completed.Find("result") == AnalyticsValue("lose"));
    EXPECT_EQ(*completed.Find("floatValue"), AnalyticsValue(4.99f));
    // The key must be present with an empty value; a missing key would make Find return null.
    EXPECT_TRUE(completed.Find("bad value")->IsNone());
    EXPECT_EQ(module.events[3], (ReportedEvent{"On Application Pause Game event :: paused? True", std::nullopt,
                                               ETrackingEndpoint::FIREBASE}));

    EXPECT_EQ(store().GetString("MyGame_User_Data"),
              R"({"storeKey":"MyGame_User_Data","gamesPlayed":1,"playerName":"Awesome Player","deeplink":""})");
    AnalyticsDictionary userData;
    game.GetUserData().Populate(userData);
    // Reported user data uses other keys than the stored text: playerName becomes playerAlias,
    // deeplink becomes deepLink, and storeKey is left out.
    EXPECT_EQ(userData, (AnalyticsDictionary{{"gamesPlayed", 1}, {"playerAlias", "Awesome Player"}, {"deepLink", ""}}));

    AnalyticsDictionary started;
    game.PopulateExtraEventData("LAUNCH_SESSION_STARTED", started);
    // Fills the same dictionary a second time; one entry is still expected.
    game.PopulateExtraEventData("game_level_started", started);
    AnalyticsDictionary ended;
    game.PopulateExtraEventData("LAUNCH_SESSION_COMPLETED", ended);
    EXPECT_EQ(started, (AnalyticsDictionary{{"game_extra", "adding extra stuff"}}));
    EXPECT_EQ(ended, (AnalyticsDictionary{{"game_extra", "more stuff to add here"}}));
}

}  // namespace
}  // namespace QModulesTests::Analytics
