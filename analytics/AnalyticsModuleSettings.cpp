#include "analytics/AnalyticsModuleSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "analytics/TrackerCatalog.h"
#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/AmplitudeClient.h"
#include "engine/storage/DataError.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace QModules::Analytics {

namespace {

using Engine::DataError;
using Engine::Json;
using Engine::JsonReader;

// Null is how the file says "none", like a missing member.
constexpr std::array<std::string_view, 4> kOptionalTexts{"adjustIosAppToken", "adjustAndroidAppToken",
                                                         "adjustSigSdkFile", "adjustS2SAuthToken"};
// Bounds that keep a setting from stopping delivery for good (a time-out
// nothing can meet, a wait of centuries, a batch no record fits in).
constexpr float kMaxTimeoutSeconds = 600.0f;
constexpr float kMaxRetryDelaySeconds = 86400.0f;
constexpr float kMaxFlushIntervalSeconds = 86400.0f;
constexpr float kMaxQuitGraceSeconds = 60.0f;
constexpr int kMaxOutboxCapacity = 10'000'000;
constexpr int kMinBatchBytes = 64 * 1024;
constexpr int kMinLocalFileBytes = 64 * 1024;
constexpr int kMaxLocalFileBytes = 1024 * 1024 * 1024;
// More than the service takes is refused (a body) or never used (events).
constexpr int kMaxBatchEvents = static_cast<int>(Vendors::AmplitudeClient::kMaxEventsPerRequest);
constexpr int kMaxBatchBytes = static_cast<int>(Vendors::AmplitudeClient::kMaxBatchBodyBytes);
constexpr int kMaxLocalFilesKept = 100;
constexpr std::size_t kMaxAdjustEventTokens = 10'000;
constexpr std::size_t kMaxEventNameLength = 256;
constexpr std::size_t kMaxEventTokenLength = 64;

// Reads into a local first, so a member the reader does not find leaves the target without a
// value. Engaging the optional beforehand would make an absent token look like an empty one.
void ReadOptionalText(JsonReader& reader, std::string_view name, std::optional<std::string>& target) {
    std::string text;
    if (reader.Read(name, text)) target = std::move(text);
}

// Throws when the rule does not hold, naming the source, the field and the value found. An
// outboxCapacity of 0 gives: Analytics/Settings.json: field "delivery.outboxCapacity" must be at
// least 1 (found: 0).
template <class T>
void Require(bool ok, std::string_view source, std::string_view field, const T& value, std::string_view rule) {
    if (!ok) throw DataError(fmt::format("{}: field \"{}\" must be {} (found: {})", source, field, rule, value));
}

// Bounds a designer could need and no more; the message states them.
template <class T>
void RequireWithin(T value, T low, T high, std::string_view source, std::string_view field) {
    Require(value >= low && value <= high, source, field, value, fmt::format("from {} to {}", low, high));
}

void ReadDelivery(JsonReader& reader, DeliverySettings& delivery, std::string_view source) {
    std::string mode = "local";
    reader.Read("mode", mode);
    Require(mode == "local" || mode == "remote", source, "delivery.mode", mode, "\"local\" or \"remote\"");
    delivery.mode = mode == "remote" ? Vendors::DeliveryMode::Remote : Vendors::DeliveryMode::Local;
    reader.Read("adjustUrl", delivery.adjustUrl);
    reader.Read("adjustAttributionUrl", delivery.adjustAttributionUrl);
    reader.Read("amplitudeUrl", delivery.amplitudeUrl);
    reader.Read("facebookUrl", delivery.facebookUrl);
    reader.Read("timeoutSeconds", delivery.timeoutSeconds);
    reader.Read("retryDelaySeconds", delivery.retryDelaySeconds);
    reader.Read("maxRetryDelaySeconds", delivery.maxRetryDelaySeconds);
    reader.Read("outboxCapacity", delivery.outboxCapacity);
    reader.Read("flushEventCount", delivery.flushEventCount);
    reader.Read("flushIntervalSeconds", delivery.flushIntervalSeconds);
    reader.Read("maxBatchEvents", delivery.maxBatchEvents);
    reader.Read("maxBatchBytes", delivery.maxBatchBytes);
    reader.Read("quitGraceSeconds", delivery.quitGraceSeconds);
    reader.Read("localFileMaxBytes", delivery.localFileMaxBytes);
    reader.Read("localFilesKept", delivery.localFilesKept);
    Require(delivery.timeoutSeconds >= 0.1f && delivery.timeoutSeconds <= kMaxTimeoutSeconds, source,
            "delivery.timeoutSeconds", delivery.timeoutSeconds, fmt::format("from 0.1 to {}", kMaxTimeoutSeconds));
    RequireWithin(delivery.retryDelaySeconds, 0.0f, kMaxRetryDelaySeconds, source, "delivery.retryDelaySeconds");
    Require(delivery.maxRetryDelaySeconds >= delivery.retryDelaySeconds &&
                delivery.maxRetryDelaySeconds <= kMaxRetryDelaySeconds,
            source, "delivery.maxRetryDelaySeconds", delivery.maxRetryDelaySeconds,
            fmt::format("at least retryDelaySeconds and at most {}", kMaxRetryDelaySeconds));
    Require(delivery.outboxCapacity >= 1 && delivery.outboxCapacity <= kMaxOutboxCapacity, source,
            "delivery.outboxCapacity", delivery.outboxCapacity, fmt::format("from 1 to {}", kMaxOutboxCapacity));
    RequireWithin(delivery.flushEventCount, 1, kMaxOutboxCapacity, source, "delivery.flushEventCount");
    Require(delivery.flushIntervalSeconds >= 0.0f && delivery.flushIntervalSeconds <= kMaxFlushIntervalSeconds,
            source, "delivery.flushIntervalSeconds", delivery.flushIntervalSeconds,
            fmt::format("from 0 to {}", kMaxFlushIntervalSeconds));
    RequireWithin(delivery.maxBatchEvents, 1, kMaxBatchEvents, source, "delivery.maxBatchEvents");
    Require(delivery.maxBatchBytes == 0 || (delivery.maxBatchBytes >= kMinBatchBytes && delivery.maxBatchBytes <= kMaxBatchBytes),
            source, "delivery.maxBatchBytes", delivery.maxBatchBytes,
            fmt::format("0 (the service's limit) or from {} to {}", kMinBatchBytes, kMaxBatchBytes));
    Require(delivery.quitGraceSeconds >= 0.0f && delivery.quitGraceSeconds <= kMaxQuitGraceSeconds, source,
            "delivery.quitGraceSeconds", delivery.quitGraceSeconds, fmt::format("from 0 to {}", kMaxQuitGraceSeconds));
    RequireWithin(delivery.localFileMaxBytes, kMinLocalFileBytes, kMaxLocalFileBytes, source,
                  "delivery.localFileMaxBytes");
    Require(delivery.localFilesKept >= 0 && delivery.localFilesKept <= kMaxLocalFilesKept, source,
            "delivery.localFilesKept", delivery.localFilesKept, fmt::format("from 0 to {}", kMaxLocalFilesKept));
}

// {"event name": "token", ...}, in the file's order.
void ReadEventTokens(JsonReader& reader, const Json& members, std::string_view source,
                     std::vector<std::pair<std::string, std::string>>& tokens) {
    reader.ReadObject("adjustEventTokens", [&](JsonReader& table) {
        const Json& entries = members.at("adjustEventTokens");
        Require(entries.size() <= kMaxAdjustEventTokens, source, "adjustEventTokens", entries.size(),
                fmt::format("at most {} entries", kMaxAdjustEventTokens));
        for (const auto& [name, value] : entries.items()) {
            const std::string field = "adjustEventTokens." + name;
            Require(!name.empty() && name.size() <= kMaxEventNameLength, source, field, name.size(),
                    fmt::format("named by 1 to {} characters", kMaxEventNameLength));
            std::string token;
            table.Read(name, token);
            Require(!detail::IsBlank(token) && token.size() <= kMaxEventTokenLength, source, field, token,
                    fmt::format("a token of 1 to {} characters", kMaxEventTokenLength));
            tokens.emplace_back(name, std::move(token));
        }
    });
}

}  // namespace

Vendors::DeliveryOptions DeliverySettings::For(const std::string& url) const {
    const Engine::SettingsStore* store = Engine::SettingsStore::TryCurrent();
    return {
        .mode = mode,
        .url = url,
        .dataDir = store != nullptr ? store->dataDir() : std::filesystem::path(),
        .timeoutSeconds = timeoutSeconds,
        .retryDelaySeconds = retryDelaySeconds,
        .maxRetryDelaySeconds = maxRetryDelaySeconds,
        .outboxCapacity = static_cast<std::size_t>(outboxCapacity),
        .flushEventCount = static_cast<std::size_t>(flushEventCount),
        .flushIntervalSeconds = flushIntervalSeconds,
        .maxBatchRecords = static_cast<std::size_t>(maxBatchEvents),
        .maxBatchBytes = static_cast<std::size_t>(maxBatchBytes),
        .localFileMaxBytes = static_cast<std::uintmax_t>(localFileMaxBytes),
        .localFilesKept = localFilesKept,
        .quitGraceSeconds = quitGraceSeconds,
    };
}

const std::string* AnalyticsModuleSettings::AdjustEventToken(std::string_view eventName) const {
    const auto found = std::ranges::find(adjustEventTokens, eventName, &std::pair<std::string, std::string>::first);
    return found != adjustEventTokens.end() ? &found->second : nullptr;
}

// Collects all problems instead of stopping at the first, so enabled Facebook with both texts
// blank yields two messages. A service that is switched off is not checked, whatever its key
// holds.
bool AnalyticsModuleSettings::IsValid(std::vector<std::string>& errors) const {
    errors.clear();
    if (isAmplitudeEnabled() && detail::IsBlank(amplitudeApiKey)) errors.emplace_back("Invalid Amplitude key");
    if (isFacebookEnabled() && detail::IsBlank(facebookAppId)) errors.emplace_back("Invalid Facebook App Id");
    if (isFacebookEnabled() && detail::IsBlank(facebookClientToken)) {
        errors.emplace_back("Invalid Facebook Client Token");
    }
    // The test for a missing token must come first, since the second operand dereferences the
    // optional.
    if (isAdjustEnabled() && (!adjustAndroidAppToken || detail::IsBlank(*adjustAndroidAppToken))) {
        errors.emplace_back("Adjust app token cannot be empty");
    }
    return errors.empty();
}

std::unique_ptr<AnalyticsModuleSettings> AnalyticsModuleSettings::Load() {
    // The resource path has no extension; adding it makes error messages name the file a designer
    // edits.
    const std::string source = std::string(kResourcePath) + ".json";
    return FromJson(Engine::Resources::Load(kResourcePath), source);
}

std::unique_ptr<AnalyticsModuleSettings> AnalyticsModuleSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(fmt::format("{}: the analytics settings cannot be read", file.string()));
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(Engine::ParseJson(text.str(), file.string()), file.string());
}

std::unique_ptr<AnalyticsModuleSettings> AnalyticsModuleSettings::FromJson(const Json& json, std::string_view source) {
    auto settings = std::make_unique<AnalyticsModuleSettings>();
    AnalyticsModuleSettings& s = *settings;
    Json members = json;
    if (members.is_object()) {
        for (const std::string_view name : kOptionalTexts) {
            const auto it = members.find(name);
            if (it != members.end() && it->is_null()) members.erase(it);
        }
    }
    JsonReader reader(members, std::string(source));

    reader.Read("maxSessionPauseTime", s.maxSessionPauseTime);
    RequireWithin(s.maxSessionPauseTime, 0.0f, 86400.0f, source, "maxSessionPauseTime");
    reader.Read("enableAmplitudeAndroid", s.enableAmplitudeAndroid);
    reader.Read("enableAmplitudeIos", s.enableAmplitudeIos);
    reader.Read("amplitudeApiKey", s.amplitudeApiKey);
    reader.Read("enableAmplitudeLogs", s.enableAmplitudeLogs);
    reader.Read("trackCarrier", s.trackCarrier);
    reader.Read("trackAdvertisingId", s.trackAdvertisingId);
    reader.Read("trackCity", s.trackCity);
    reader.Read("trackIPAddress", s.trackIPAddress);
    reader.Read("trackIDFV", s.trackIDFV);
    reader.Read("trackIDFA", s.trackIDFA);
    reader.Read("trackCountry", s.trackCountry);

    reader.Read("enableFacebookAndroid", s.enableFacebookAndroid);
    reader.Read("autoLogAppEventsAndroid", s.autoLogAppEventsAndroid);
    reader.Read("advertiserIDCollectionAndroid", s.advertiserIDCollectionAndroid);
    reader.Read("enableFacebookIos", s.enableFacebookIos);
    reader.Read("autoLogAppEventsIos", s.autoLogAppEventsIos);
    reader.Read("advertiserIDCollectionIos", s.advertiserIDCollectionIos);
    reader.Read("facebookAppId", s.facebookAppId);
    reader.Read("facebookClientToken", s.facebookClientToken);

    reader.Read("enableFirebaseAndroid", s.enableFirebaseAndroid);
    reader.Read("enableFirebaseIOS", s.enableFirebaseIOS);

    reader.Read("enableAdjustAndroid", s.enableAdjustAndroid);
    reader.Read("enableAdjustIos", s.enableAdjustIos);
    ReadOptionalText(reader, "adjustIosAppToken", s.adjustIosAppToken);
    ReadOptionalText(reader, "adjustAndroidAppToken", s.adjustAndroidAppToken);
    reader.Read("adjustEnvironment", s.adjustEnvironment);
    const auto environment = static_cast<int>(s.adjustEnvironment);
    Require(environment == 0 || environment == 1, source, "adjustEnvironment", environment,
            "0 (Sandbox) or 1 (Production)");
    reader.Read("adjustLogLevel", s.adjustLogLevel);
    const auto logLevel = static_cast<int>(s.adjustLogLevel);
    Require(logLevel >= 1 && logLevel <= 7, source, "adjustLogLevel", logLevel, "from 1 (Verbose) to 7 (Suppress)");
    ReadOptionalText(reader, "adjustSigSdkFile", s.adjustSigSdkFile);
    reader.Read("maxWaitForInstallParameters", s.maxWaitForInstallParameters);
    RequireWithin(s.maxWaitForInstallParameters, 0.0f, 600.0f, source, "maxWaitForInstallParameters");
    reader.Read("simulateDelayForInstallParameters", s.simulateDelayForInstallParameters);
    RequireWithin(s.simulateDelayForInstallParameters, 0.0f, 600.0f, source, "simulateDelayForInstallParameters");
    ReadEventTokens(reader, members, source, s.adjustEventTokens);
    ReadOptionalText(reader, "adjustS2SAuthToken", s.adjustS2SAuthToken);

    reader.ReadObject("delivery", [&](JsonReader& nested) { ReadDelivery(nested, s.delivery, source); });

    std::vector<std::string> trackerNames;
    reader.Read("trackers", trackerNames);
    for (std::size_t i = 0; i < trackerNames.size(); ++i) {
        std::unique_ptr<AScriptableTracker<>> tracker = TrackerCatalog::Create(trackerNames[i]);
        if (!tracker) {
            throw DataError(fmt::format("{}: field \"trackers[{}]\": no tracker named \"{}\" is registered", source, i,
                                        trackerNames[i]));
        }
        s.trackers.push_back(std::move(tracker));
    }

    reader.WarnAboutUnknownMembers();
    return settings;
}

}  // namespace QModules::Analytics
