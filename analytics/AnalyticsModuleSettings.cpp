#include "analytics/AnalyticsModuleSettings.h"

#include <fmt/format.h>

#include <array>

#include "analytics/TrackerCatalog.h"
#include "analytics/detail/StoredJson.h"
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
constexpr std::array<std::string_view, 3> kOptionalTexts{"adjustIosAppToken", "adjustAndroidAppToken",
                                                         "adjustSigSdkFile"};

void ReadOptionalText(JsonReader& reader, std::string_view name, std::optional<std::string>& target) {
    std::string text;
    if (reader.Read(name, text)) target = std::move(text);
}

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
    reader.Read("quitGraceSeconds", delivery.quitGraceSeconds);
    Require(delivery.timeoutSeconds > 0.0f && delivery.timeoutSeconds <= 600.0f, source, "delivery.timeoutSeconds",
            delivery.timeoutSeconds, "above 0 and at most 600");
    RequireWithin(delivery.retryDelaySeconds, 0.0f, 3600.0f, source, "delivery.retryDelaySeconds");
    RequireWithin(delivery.maxRetryDelaySeconds, delivery.retryDelaySeconds, 86400.0f, source,
                  "delivery.maxRetryDelaySeconds");
    RequireWithin(delivery.outboxCapacity, 1, 10'000'000, source, "delivery.outboxCapacity");
    RequireWithin(delivery.flushEventCount, 1, 100'000, source, "delivery.flushEventCount");
    RequireWithin(delivery.flushIntervalSeconds, 0.0f, 3600.0f, source, "delivery.flushIntervalSeconds");
    RequireWithin(delivery.maxBatchEvents, 1, 100'000, source, "delivery.maxBatchEvents");
    RequireWithin(delivery.quitGraceSeconds, 0.0f, 60.0f, source, "delivery.quitGraceSeconds");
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
        .quitGraceSeconds = quitGraceSeconds,
    };
}

bool AnalyticsModuleSettings::IsValid(std::vector<std::string>& errors) const {
    errors.clear();
    if (isAmplitudeEnabled() && detail::IsBlank(amplitudeApiKey)) errors.emplace_back("Invalid Amplitude key");
    if (isFacebookEnabled() && detail::IsBlank(facebookAppId)) errors.emplace_back("Invalid Facebook App Id");
    if (isFacebookEnabled() && detail::IsBlank(facebookClientToken)) {
        errors.emplace_back("Invalid Facebook Client Token");
    }
    if (isAdjustEnabled() && (!adjustAndroidAppToken || detail::IsBlank(*adjustAndroidAppToken))) {
        errors.emplace_back("Adjust app token cannot be empty");
    }
    return errors.empty();
}

std::unique_ptr<AnalyticsModuleSettings> AnalyticsModuleSettings::Load() {
    const std::string source = std::string(kResourcePath) + ".json";
    return FromJson(Engine::Resources::Load(kResourcePath), source);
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
