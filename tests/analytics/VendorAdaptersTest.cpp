#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/InstallParameters.h"
#include "analytics/adapters/AdjustAdapterDisabled.h"
#include "analytics/adapters/AmplitudeAdapterDisabled.h"
#include "analytics/adapters/AmplitudeAdapterEnabled.h"
#include "analytics/adapters/FacebookAdapterDisabled.h"
#include "analytics/adapters/FacebookAdapterEnabled.h"
#include "analytics/adapters/FirebaseAdapterDisabled.h"
#include "analytics/adapters/FirebaseAdapterEnabled.h"
#include "tests/analytics/AnalyticsTestSupport.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::Json;
using Engine::LogLevel;

class VendorAdaptersTest : public AnalyticsTest {
protected:
    // Remote delivery is switched on for the whole fixture, but a test still has to set a URL
    // before anything is sent. The 0.01 s retry delay keeps a repeated upload from slowing the
    // tests.
    VendorAdaptersTest() {
        settings.delivery.mode = Vendors::DeliveryMode::Remote;
        settings.delivery.retryDelaySeconds = 0.01f;
    }

    // Looks at lines of every level, which is what the checks for a leaked key need: a key in a
    // warning would count as much as one in an info line.
    [[nodiscard]] bool AnyLineContains(std::string_view text) const {
        for (const auto& line : log.Lines()) {
            if (line.message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    AnalyticsModuleSettings settings;
    FaultServer server;
};

TEST_F(VendorAdaptersTest, AmplitudeGetsEachEventWithTheUserPropertiesOfItsMomentInOneBatch) {
    settings.amplitudeApiKey = "amp-secret-key";
    settings.trackIPAddress = false;
    settings.delivery.amplitudeUrl = server.Url("/2/httpapi");
    settings.delivery.flushEventCount = 4;
    device.facts = {DevicePlatform::Android, "Android", "14", "android-punch-hole", "vendor-id"};
    const std::int64_t sessionStart = 1672567200000 - 60000;  // a minute before the test clock's start, in ms
    const auto stamp = [&](const char* id) {
        return EventStamp{id, clock.time(), sessionStart};
    };
    {
        AmplitudeAdapterEnabled amplitude(settings, "player-7");
        amplitude.TrackEvent("reported_before_start", {{"early", true}}, {}, stamp("id-0"));
        amplitude.Initialize();
        Advance(1s);
        amplitude.TrackEvent("level_completed", {{"level", 5}, {"ratio", 0.25f}, {"bad value", std::nullopt}},
                             {{"app", "QGame"}, {"session", 2}}, stamp("id-1"));
        amplitude.TrackEvent("next", {}, {{"session", 3}}, stamp("id-2"));
        amplitude.TrackRevenue("gem_pack", 2, 4.99f);
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    ASSERT_EQ(server.Requests().size(), 1u) << "30 events or 30 s make a batch; here 4";
    const FaultServer::Request upload = server.Requests()[0];
    EXPECT_EQ(upload.path, "/2/httpapi");
    const Json batch = BodyOf(upload);
    EXPECT_EQ(batch.at("api_key"), "amp-secret-key");
    EXPECT_FALSE(batch.contains("options")) << "every id is long enough";
    const Json& events = batch.at("events");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].at("event_type"), "reported_before_start") << "an event before the start waits for it";

    const Json& level = events[1];
    EXPECT_EQ(level.at("event_type"), "level_completed");
    EXPECT_EQ(level.at("user_id"), "player-7");
    EXPECT_EQ(level.at("device_id"), device.id);
    EXPECT_EQ(level.at("time"), 1672567201000) << "when it was reported, in ms";
    EXPECT_EQ(level.at("session_id"), sessionStart) << "the module's session, not the client's";
    EXPECT_EQ(level.at("insert_id"), "id-1");
    EXPECT_EQ(level.at("event_properties").dump(), R"({"level":5,"ratio":0.25,"bad value":null})");
    EXPECT_EQ(level.at("user_properties").dump(), R"({"app":"QGame","session":2})");
    EXPECT_EQ(level.at("platform"), "Android");
    EXPECT_EQ(level.at("os_name"), "Android");
    EXPECT_EQ(level.at("os_version"), "14");
    EXPECT_EQ(level.at("device_model"), "android-punch-hole");
    EXPECT_EQ(level.at("app_version"), device.appVersion);
    EXPECT_FALSE(level.contains("ip")) << "IP address tracking is off";
    EXPECT_EQ(events[2].at("user_properties").dump(), R"({"session":3})") << "user properties are replaced as a whole";
    const Json& revenue = events[3];
    EXPECT_EQ(revenue.at("event_type"), "revenue");
    EXPECT_EQ(revenue.at("productId"), "gem_pack") << "in the fields the service counts as revenue";
    EXPECT_EQ(revenue.at("quantity"), 2);
    EXPECT_EQ(revenue.at("price").dump(), "4.99");
    EXPECT_NEAR(revenue.at("revenue").get<double>(), 9.98, 1e-6);
    EXPECT_EQ(revenue.at("revenueType"), "purchase");
    EXPECT_EQ(revenue.at("insert_id").get<std::string>().size(), 36u) << "a UUID of the client's own";

    EXPECT_TRUE(Logged(LogLevel::Info, "Initialize Amplitude"));
    EXPECT_TRUE(Logged(LogLevel::Info, "TrackRevenue [gem_pack]:\nQuantity: 2\nPrice in USD: 4.99"));
    EXPECT_FALSE(AnyLineContains("amp-secret-key"));
}

TEST_F(VendorAdaptersTest, WithoutAUrlNothingIsSentAndTheLogMasksTheKey) {
    settings.amplitudeApiKey = "amp-secret-key";
    settings.enableAmplitudeLogs = true;
    AmplitudeAdapterEnabled amplitude(settings, std::nullopt);
    amplitude.Initialize();
    amplitude.TrackEvent("level_completed", {{"level", 5}}, {{"app", "QGame"}, {"key", "amp-secret-key"}},
                         {"id-1", clock.time(), EventStamp::kNoSession});

    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Amplitude] no server URL configured: records are only logged"));
    EXPECT_TRUE(AnyLineContains(R"([Amplitude] not sent (delivery off): {"event_type":"level_completed")"));
    EXPECT_TRUE(AnyLineContains(R"("key":"***")"));
    EXPECT_FALSE(AnyLineContains("amp-secret-key"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(VendorAdaptersTest, AUrlThatWouldExposeTheKeysIsRefused) {
    // The host is not this machine and the scheme is plain http. The adapter does not fail on it;
    // it falls back to logging its records, as it does without a URL.
    settings.delivery.amplitudeUrl = "http://collector.example.com/v1";
    AmplitudeAdapterEnabled amplitude(settings, std::nullopt);
    amplitude.Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Amplitude] server URL refused (plain http is only allowed to this machine; use https): "
                             "records are only logged"));
}

TEST_F(VendorAdaptersTest, FacebookStartsOnceWithTheCollectionSwitchSetBefore) {
    settings.facebookAppId = "fb-app-secret";
    settings.delivery.facebookUrl = server.Url("/facebook");
    {
        FacebookAdapterEnabled facebook(settings);
        facebook.SetCollectAdvertiserID(false);
        facebook.Initialize();
        facebook.Initialize();
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    const Json activation = BodyOf(server.Requests()[0]);
    EXPECT_EQ(activation["app_id"], "fb-app-secret");
    EXPECT_FALSE(activation.contains("client_token"));
    EXPECT_EQ(activation["event"], "activate_app");
    EXPECT_EQ(activation["advertiser_id_collection"], false);
    EXPECT_EQ(activation["locale"], "en_US");
    EXPECT_EQ(activation["sdk_options"].dump(),
              R"({"cookie":true,"logging":true,"status":true,"xfbml":false,"frictionlessRequests":true})");
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{WithHeader("Initialize Facebook")});
}

TEST_F(VendorAdaptersTest, FirebaseKeepsOnlyEventNamesAndChecksParameterNames) {
    FirebaseAdapterEnabled firebase;
    firebase.Initialize();
    firebase.TrackEvent("level_up", {{"level", 2}});
    ASSERT_EQ(firebase.eventsToTrack().size(), 1u);
    EXPECT_EQ(firebase.eventsToTrack()[0].eventName, "level_up");
    EXPECT_TRUE(Logged(LogLevel::Info, "Initialize Firebase"));

    // `reason` is the full expected error text, which begins with the checked name.
    struct Case {
        std::string name;
        std::string reason;  // "" when valid
    };
    const std::string firstCharacter = " doesn't match Firebase Parameters rule!\n - First character (";
    const std::string length = " doesn't match Firebase Parameters rule!\n - Length has to be between 1 and 40";
    // The pairs sit on the edges of the rule: 40 letters pass and 41 fail, and an underscore is
    // accepted in level_2 but not as the first character. The empty name reports its length alone,
    // as it has no first character to judge, and its message therefore starts with a space.
    for (const Case& c : std::vector<Case>{{"1level", "1level" + firstCharacter + "1) must match [a-zA-Z] rule"},
                                           {"_", "_" + firstCharacter + "_) must match [a-zA-Z] rule"},
                                           {std::string(40, 'a'), ""},
                                           {"level_2", ""},
                                           {std::string(41, 'a'), std::string(41, 'a') + length},
                                           {"", length}}) {
        log.Clear();
        EXPECT_EQ(FirebaseAdapterEnabled::ValidateFirebaseParamName(c.name), c.reason.empty()) << c.name;
        const std::vector<std::string> expected =
            c.reason.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.reason};
        // The whole list is compared, so a name may produce one error at most and a valid one
        // none.
        EXPECT_EQ(log.Messages(LogLevel::Error), expected) << "through the engine log, without the module's tag";
    }
}

TEST_F(VendorAdaptersTest, DisabledAdaptersOnlyLogAndAdjustLetsEventsGoAtOnce) {
    AmplitudeAdapterDisabled amplitude;
    FirebaseAdapterDisabled firebase;
    FacebookAdapterDisabled facebook;
    AdjustAdapterDisabled adjust;
    InstallParameters installParameters;
    amplitude.Initialize();
    firebase.Initialize();
    facebook.Initialize();
    adjust.Initialize(installParameters);
    firebase.TrackEvent("level_up", {});

    // Without Adjust no install data has come in, yet the parameters are marked as sendable;
    // events held back for them would otherwise keep waiting.
    EXPECT_TRUE(installParameters.canBeSent());
    EXPECT_FALSE(installParameters.haveBeenReceived());
    // The Firebase event above is logged as a warning, so this list holds just the four skipped
    // starts, in call order.
    EXPECT_EQ(log.Messages(LogLevel::Info),
              (std::vector<std::string>{
                  WithHeader("Skipping Amplitude Initialization"), WithHeader("Skipping Firebase Initialization"),
                  WithHeader("Skipping Facebook Initialization"), WithHeader("Skipping Adjust Initialization")}));
    EXPECT_TRUE(
        Logged(LogLevel::Warning, "Trying to log events to Firebase, but Firebase is disabled! :: Event: level_up"));
}

}  // namespace
}  // namespace QModulesTests::Analytics
