#pragma once
// AnalyticsModuleSettings: the analytics module's designer data, loaded from
// the resource "Analytics/Settings" (content/Analytics/Settings.json): which
// services are switched on, their keys and tokens, the session and
// install-parameter waits, the trackers, and where the substitute vendor
// clients deliver.
//
// A member missing from the file keeps the default below. Enumerations are
// stored as their integer values; tokens that may be absent are null or
// missing. Trackers are listed by their TrackerCatalog names and made when
// the settings are read; the settings own them.
//
// Delivery is local unless configured otherwise: the product sends nothing
// to third parties until it is configured to.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/AScriptableTracker.h"
#include "analytics/vendors/AdjustConfig.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics {

// Where and how the substitute vendor clients deliver (member "delivery").
// In "local" mode (the default) nothing goes to the network: each batch is
// appended to <data dir>/analytics/<service>.jsonl and Adjust reports an
// organic attribution. In "remote" mode the clients post to the URLs below
// (https, or plain http to this machine); a client without a URL only logs.
struct DeliverySettings {
    Vendors::DeliveryMode mode = Vendors::DeliveryMode::Local;  // "local" or "remote"
    std::string adjustUrl;
    std::string adjustAttributionUrl;
    std::string amplitudeUrl;
    std::string facebookUrl;
    float timeoutSeconds = 10.0f;
    float retryDelaySeconds = 2.0f;
    float maxRetryDelaySeconds = 300.0f;
    int outboxCapacity = 100000;
    int flushEventCount = 30;
    float flushIntervalSeconds = 30.0f;
    int maxBatchEvents = 2000;
    // 0: the service's limit for the URL's path.
    int maxBatchBytes = 0;
    float quitGraceSeconds = 2.0f;
    // Local mode: a file is renamed <file>.1 at this size, this many kept.
    int localFileMaxBytes = 10 * 1024 * 1024;
    int localFilesKept = 3;

    // The options of the client that posts to `url`, with its files in the
    // current settings store's data dir.
    [[nodiscard]] Vendors::DeliveryOptions For(const std::string& url) const;
};

class AnalyticsModuleSettings {
public:
    static constexpr std::string_view kResourcePath = "Analytics/Settings";

    float maxSessionPauseTime = 300.0f;  // seconds

    bool enableAmplitudeAndroid = true;
    bool enableAmplitudeIos = true;
    std::string amplitudeApiKey;
    bool enableAmplitudeLogs = false;
    bool trackCarrier = false;
    bool trackAdvertisingId = true;
    bool trackCity = true;
    bool trackIPAddress = true;
    bool trackIDFV = true;
    bool trackIDFA = true;
    bool trackCountry = true;

    bool enableFacebookAndroid = true;
    bool autoLogAppEventsAndroid = true;
    bool advertiserIDCollectionAndroid = true;
    bool enableFacebookIos = true;
    bool autoLogAppEventsIos = false;
    bool advertiserIDCollectionIos = false;
    std::string facebookAppId;
    std::string facebookClientToken;

    bool enableFirebaseAndroid = false;
    bool enableFirebaseIOS = false;

    bool enableAdjustAndroid = true;
    bool enableAdjustIos = true;
    std::optional<std::string> adjustIosAppToken;
    std::optional<std::string> adjustAndroidAppToken;
    Vendors::AdjustEnvironment adjustEnvironment = Vendors::AdjustEnvironment::Sandbox;
    Vendors::AdjustLogLevel adjustLogLevel = Vendors::AdjustLogLevel::Verbose;
    std::optional<std::string> adjustSigSdkFile;
    float maxWaitForInstallParameters = 10.0f;       // seconds
    float simulateDelayForInstallParameters = 0.0f;  // seconds
    // Event name to the event token the Adjust dashboard gave it (member
    // "adjustEventTokens", an object); an event without one is not sent to
    // Adjust.
    std::vector<std::pair<std::string, std::string>> adjustEventTokens;
    // The dashboard's S2S security token; none sends no Authorization.
    std::optional<std::string> adjustS2SAuthToken;

    DeliverySettings delivery;

    // In the order listed; the module needs one AnalyticsModuleTracker among them.
    std::vector<std::unique_ptr<AScriptableTracker<>>> trackers;

    AnalyticsModuleSettings() = default;
    AnalyticsModuleSettings(const AnalyticsModuleSettings&) = delete;
    AnalyticsModuleSettings& operator=(const AnalyticsModuleSettings&) = delete;

    [[nodiscard]] bool isAmplitudeEnabled() const { return enableAmplitudeAndroid; }
    [[nodiscard]] bool isFacebookEnabled() const { return enableFacebookAndroid; }
    [[nodiscard]] bool isFirebaseEnabled() const { return enableFirebaseAndroid; }
    [[nodiscard]] bool isAdjustEnabled() const { return enableAdjustAndroid; }
    [[nodiscard]] const std::optional<std::string>& adjustAppToken() const { return adjustAndroidAppToken; }
    // The token of `eventName`, or nullptr.
    [[nodiscard]] const std::string* AdjustEventToken(std::string_view eventName) const;

    // For the settings editor: replaces `errors` with "Invalid Amplitude
    // key", "Invalid Facebook App Id", "Invalid Facebook Client Token",
    // "Adjust app token cannot be empty", those that apply, in this order;
    // true when there are none. Nothing calls it while the game runs.
    [[nodiscard]] bool IsValid(std::vector<std::string>& errors) const;

    // The asset at kResourcePath. Engine::DataError naming the file and the
    // field when it is missing, malformed, has a value of the wrong type or
    // range, or names a tracker TrackerCatalog does not know.
    [[nodiscard]] static std::unique_ptr<AnalyticsModuleSettings> Load();
    // The same from a file of that form anywhere.
    [[nodiscard]] static std::unique_ptr<AnalyticsModuleSettings> LoadFile(const std::filesystem::path& file);
    // The same from parsed JSON; `source` names it in messages.
    [[nodiscard]] static std::unique_ptr<AnalyticsModuleSettings> FromJson(const Engine::Json& json,
                                                                           std::string_view source);
};

}  // namespace QModules::Analytics
