#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/AnalyticsModuleTracker.h"
#include "analytics/NoUserDataScriptableTracker.h"
#include "analytics/TrackerCatalog.h"
#include "engine/core/Log.h"
#include "engine/storage/DataError.h"

namespace QModulesTests::Analytics {
namespace {

using Engine::Json;
using QModules::Analytics::AnalyticsModuleSettings;
using QModules::Analytics::AnalyticsModuleTracker;
using QModules::Analytics::Vendors::AdjustEnvironment;
using QModules::Analytics::Vendors::AdjustLogLevel;

// Gives the message of the DataError that loading throws, or an empty string if loading succeeds.
// Other exception types pass through and fail the calling test.
std::string LoadError(const Json& json) {
    try {
        static_cast<void>(AnalyticsModuleSettings::FromJson(json, "Settings.json"));
    } catch (const Engine::DataError& error) {
        return error.what();
    }
    return "";
}

TEST(AnalyticsModuleSettingsTest, TheShippedSettingsDeliverLocallyWithAdjustOn) {
    // The game registers the consent module's tracker under this name; the
    // analytics module alone only needs something of that name to exist.
    QModules::Analytics::TrackerCatalog::Register<QModules::Analytics::NoUserDataScriptableTracker>("UserConsentTracker");
    const auto settings = AnalyticsModuleSettings::Load();
    EXPECT_EQ(settings->delivery.mode, QModules::Analytics::Vendors::DeliveryMode::Local) << "nothing goes to third parties";
    EXPECT_TRUE(settings->isAdjustEnabled()) << "the local organic attribution lets install parameters arrive";
    ASSERT_EQ(settings->trackers.size(), 2u);
    EXPECT_NE(dynamic_cast<AnalyticsModuleTracker*>(settings->trackers[0].get()), nullptr);
    // Every event the module itself sends to Adjust has a dashboard token.
    for (const char* event : {"INSTALL_PARAMETERS_RECEIVED", "D3PROGRESSION_TOP_5", "D3PROGRESSION_TOP_20",
                              "D3PROGRESSION_TOP_50"}) {
        EXPECT_NE(settings->AdjustEventToken(event), nullptr) << event;
    }
    EXPECT_EQ(settings->delivery.localFileMaxBytes, 10 * 1024 * 1024);
    EXPECT_EQ(settings->delivery.localFilesKept, 3);
    EXPECT_EQ(settings->delivery.maxBatchBytes, 0) << "the service's own limit";
}

TEST(AnalyticsModuleSettingsTest, MembersKeepTheirDefaultsAndNullTokensAreNone) {
    // The capture has to exist before FromJson runs, or the warning counted at the end would be
    // missed.
    Engine::ScopedLogCapture log;
    const auto settings = AnalyticsModuleSettings::FromJson({{"adjustAndroidAppToken", "token"},
                                                             {"adjustIosAppToken", nullptr},
                                                             {"adjustEnvironment", 1},
                                                             {"adjustLogLevel", 7},
                                                             {"simulateDelayForInstallParameters", 2.5},
                                                             {"delivery", {{"mode", "remote"}, {"flushEventCount", 3}}},
                                                             {"unknownSwitch", true}},
                                                            "Settings.json");
    EXPECT_EQ(settings->adjustAppToken(), "token");
    // An explicit null and an absent member, as with the signature file below, both read as no
    // value.
    EXPECT_EQ(settings->adjustIosAppToken, std::nullopt);
    EXPECT_EQ(settings->adjustSigSdkFile, std::nullopt);
    EXPECT_EQ(settings->adjustEnvironment, AdjustEnvironment::Production);
    EXPECT_EQ(settings->adjustLogLevel, AdjustLogLevel::Suppress);
    EXPECT_EQ(settings->simulateDelayForInstallParameters, 2.5f);
    EXPECT_EQ(settings->delivery.mode, QModules::Analytics::Vendors::DeliveryMode::Remote);
    EXPECT_EQ(settings->delivery.flushEventCount, 3);
    // The delivery object named only two members, so the others keep their defaults instead of
    // being reset with it.
    EXPECT_EQ(settings->delivery.maxBatchEvents, 2000);
    EXPECT_EQ(settings->delivery.timeoutSeconds, 10.0f);
    EXPECT_EQ(settings->maxSessionPauseTime, 300.0f);
    EXPECT_EQ(settings->maxWaitForInstallParameters, 10.0f);
    EXPECT_TRUE(settings->isAmplitudeEnabled());
    EXPECT_FALSE(settings->isFirebaseEnabled());
    EXPECT_TRUE(settings->trackers.empty());
    // An unknown member costs one warning and does not stop the load, unlike a known member with a
    // bad value.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u) << "the unknown member";
}

TEST(AnalyticsModuleSettingsTest, BadValuesNameTheFileAndTheField) {
    struct Case {
        Json json;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {{{"trackers", {"AnalyticsModuleTracker", "MissingTracker"}}},
              R"(Settings.json: field "trackers[1]": no tracker named "MissingTracker" is registered)"},
             {{{"adjustEnvironment", 2}},
              R"(Settings.json: field "adjustEnvironment" must be 0 (Sandbox) or 1 (Production) (found: 2))"},
             {{{"adjustLogLevel", 0}},
              R"(Settings.json: field "adjustLogLevel" must be from 1 (Verbose) to 7 (Suppress) (found: 0))"},
             {{{"delivery", {{"outboxCapacity", 0}}}},
              R"(Settings.json: field "delivery.outboxCapacity" must be from 1 to 10000000 (found: 0))"},
             {{{"maxSessionPauseTime", -1}},
              R"(Settings.json: field "maxSessionPauseTime" must be from 0 to 86400 (found: -1))"},
             // Settings that would stop delivery for good.
             {{{"delivery", {{"timeoutSeconds", 0.001}}}},
              R"(Settings.json: field "delivery.timeoutSeconds" must be from 0.1 to 600 (found: 0.001))"},
             {{{"delivery", {{"maxRetryDelaySeconds", 1e30}}}},
              R"(Settings.json: field "delivery.maxRetryDelaySeconds" must be at least retryDelaySeconds and at most )"
              R"(86400 (found: 1e+30))"},
             {{{"delivery", {{"maxBatchBytes", 100}}}},
              R"(Settings.json: field "delivery.maxBatchBytes" must be 0 (the service's limit) or from 65536 to 20000000 )"
              R"((found: 100))"},
             // More than the service takes, or than a designer could need.
             {{{"delivery", {{"maxBatchBytes", 30'000'000}}}},
              R"(Settings.json: field "delivery.maxBatchBytes" must be 0 (the service's limit) or from 65536 to 20000000 )"
              R"((found: 30000000))"},
             {{{"delivery", {{"maxBatchEvents", 5000}}}},
              R"(Settings.json: field "delivery.maxBatchEvents" must be from 1 to 2000 (found: 5000))"},
             {{{"delivery", {{"flushEventCount", 2'000'000'000}}}},
              R"(Settings.json: field "delivery.flushEventCount" must be from 1 to 10000000 (found: 2000000000))"},
             {{{"delivery", {{"retryDelaySeconds", 90000}, {"maxRetryDelaySeconds", 90000}}}},
              R"(Settings.json: field "delivery.retryDelaySeconds" must be from 0 to 86400 (found: 90000))"},
             {{{"delivery", {{"localFileMaxBytes", 2'000'000'000}}}},
              R"(Settings.json: field "delivery.localFileMaxBytes" must be from 65536 to 1073741824 (found: 2000000000))"},
             {{{"adjustEventTokens", {{"level_up", ""}}}},
              R"(Settings.json: field "adjustEventTokens.level_up" must be a token of 1 to 64 characters (found: ))"},
             {{{"adjustEventTokens", {{"level_up", 5}}}},
              R"(Settings.json: field "adjustEventTokens.level_up" must be a string (found: number))"},
             {{{"adjustEventTokens", {"level_up"}}},
              R"(Settings.json: field "adjustEventTokens" must be an object (found: array))"},
             {{{"delivery", {{"mode", "cloud"}}}},
              R"(Settings.json: field "delivery.mode" must be "local" or "remote" (found: cloud))"},
             {{{"amplitudeApiKey", 5}}, R"(Settings.json: field "amplitudeApiKey" must be a string (found: number))"},
         }) {
        EXPECT_EQ(LoadError(c.json), c.error) << c.json.dump();
    }
}

TEST(AnalyticsModuleSettingsTest, IsValidListsWhatAnEnabledServiceLacks) {
    AnalyticsModuleSettings settings;
    // The leftover entry shows that IsValid replaces the list's content rather than appending to
    // it, so a caller can reuse one vector.
    std::vector<std::string> errors{"stale"};
    EXPECT_FALSE(settings.IsValid(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"Invalid Amplitude key", "Invalid Facebook App Id",
                                                "Invalid Facebook Client Token", "Adjust app token cannot be empty"}));

    settings.amplitudeApiKey = "key";
    settings.facebookAppId = "  ";
    // Switching Facebook off removes both of its errors, although its id is blank and its client
    // token is still unset.
    settings.enableFacebookAndroid = false;
    settings.adjustAndroidAppToken = " ";
    EXPECT_FALSE(settings.IsValid(errors));
    EXPECT_EQ(errors, std::vector<std::string>{"Adjust app token cannot be empty"}) << "blank is empty";
    settings.adjustAndroidAppToken = "token";
    EXPECT_TRUE(settings.IsValid(errors));
    // A successful check also empties the list, which still held the Adjust error from the call
    // before.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace QModulesTests::Analytics
