#include "analytics/vendors/AdjustClient.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analytics/AnalyticsPlatform.h"
#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/HttpTransport.h"
#include "analytics/vendors/RecordJson.h"

namespace QModules::Analytics::Vendors {

namespace {

using Engine::Json;
using Engine::LogLevel;

// Percent-encodes each byte outside letters, digits and "-_.~". A space becomes "%20", not "+",
// and the two UTF-8 bytes C3 A9 of an accented e become "%C3%A9".
std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // A plain char may be negative, which std::isalnum does not accept and which would give a
        // wrong index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0xF]);
        }
    }
    return encoded;
}

// A string goes out without JSON quotes; other values go out as their compact JSON text, so a
// nested object fits into one form field.
std::string FormValue(const Json& value) {
    return value.is_string() ? value.get<std::string>() : detail::DumpJson(value);
}

std::string Form(const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::string body;
    for (const auto& [key, value] : parameters) {
        // The body is empty only before the first pair, since each pair adds at least its "=". The
        // pairs a=1 and b="x y" give "a=1&b=x%20y".
        if (!body.empty()) body.push_back('&');
        body.append(FormEncode(key)).push_back('=');
        body.append(FormEncode(value));
    }
    return body;
}

using Parameters = std::vector<std::pair<std::string, std::string>>;

// One package per request, to <url>/<kind>, with the app's token, the
// device's identifiers and the package's own parameters.
class AdjustBatch final : public IWireFormat::Batch {
public:
    AdjustBatch(std::string url, const Parameters& common, const std::vector<std::string>& headers, std::size_t maxBytes)
        : m_url(std::move(url)), m_parameters(common), m_headers(headers), m_maxBytes(maxBytes) {}

    Offer Add(std::string_view record) override {
        const Json package = Engine::ParseJsonOrNull(record);
        const std::string* kind = TextMember(package, "kind");
        if (kind == nullptr) return Unusable(record);
        Offer offer{Added::Taken, *kind};
        if (const std::string* token = TextMember(package, "event_token")) offer.label += " " + *token;
        if (m_taken) {
            offer.added = Added::Full;
            return offer;
        }
        Parameters parameters = m_parameters;
        for (const auto& [key, value] : package.items()) {
            if (key != "kind") parameters.emplace_back(key, FormValue(value));
        }
        std::string body = Form(parameters);
        if (body.size() > m_maxBytes) {
            offer.added = Added::Full;
            return offer;
        }
        m_body = std::move(body);
        m_kind = *kind;
        m_taken = true;
        return offer;
    }

    HttpRequest Finish() override {
        std::string base = std::move(m_url);
        while (!base.empty() && base.back() == '/') base.pop_back();
        return {base + "/" + m_kind, "application/x-www-form-urlencoded", std::move(m_body), m_headers};
    }

private:
    std::string m_url;
    const Parameters& m_parameters;
    const std::vector<std::string>& m_headers;
    std::size_t m_maxBytes;
    std::string m_body;
    std::string m_kind;
    bool m_taken = false;
};

class AdjustWire final : public IWireFormat {
public:
    AdjustWire(Parameters common, std::string authorizationToken) : m_common(std::move(common)) {
        if (!authorizationToken.empty()) m_headers.push_back("Authorization: Bearer " + authorizationToken);
    }

    [[nodiscard]] std::size_t maxBatch() const override { return 1; }
    [[nodiscard]] std::unique_ptr<Batch> StartBatch(const std::string& url, std::size_t /*maxRecords*/,
                                                    std::size_t maxBytes) const override {
        return std::make_unique<AdjustBatch>(url, m_common, m_headers, maxBytes);
    }
    // Adjust counts every package it is sent.
    [[nodiscard]] bool deduplicates() const override { return false; }
    // 400, 401, 403, 404, 413, 451 and the like: the package will never be
    // taken; only 408, 429 and 5xx may be tried again.
    [[nodiscard]] bool refusesForGood(long status) const override {
        return status >= 400 && status < 500 && status != 408 && status != 429;
    }

private:
    Parameters m_common;
    std::vector<std::string> m_headers;
};

// An advertising identifier that stands for none: empty, or all zeros (a
// device that limits ad tracking).
bool IsAdvertisingId(std::string_view id) {
    return std::ranges::any_of(id, [](char c) { return c != '0' && c != '-'; });
}

// The device's identifiers as the server-to-server form names them: the
// platform's advertising identifier, with the vendor's as a backup, or the
// web id on a desktop.
Parameters DeviceIds(const std::string& advertisingId) {
    const IDeviceInfo& device = AnalyticsPlatform::device();
    const PlatformFacts platform = device.platform();
    Parameters ids;
    switch (platform.platform) {
        case DevicePlatform::Ios:
            if (IsAdvertisingId(advertisingId)) ids.emplace_back("idfa", advertisingId);
            if (!platform.vendorIdentifier.empty()) ids.emplace_back("idfv", platform.vendorIdentifier);
            break;
        case DevicePlatform::Android:
            if (IsAdvertisingId(advertisingId)) ids.emplace_back("gps_adid", advertisingId);
            if (!platform.vendorIdentifier.empty()) ids.emplace_back("android_id", platform.vendorIdentifier);
            break;
        case DevicePlatform::Desktop:
            ids.emplace_back("web_uuid", device.deviceUniqueIdentifier());
            break;
    }
    return ids;
}

std::string EnvironmentName(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

void TakeText(const Json& json, const char* name, std::string& target) {
    const auto it = json.find(name);
    if (it != json.end() && it->is_string()) target = it->get<std::string>();
}

// Lenient: a member that is missing or of another type stays empty.
AdjustAttribution ReadAttribution(const Json& json) {
    AdjustAttribution attribution;
    TakeText(json, "adid", attribution.adid);
    TakeText(json, "network", attribution.network);
    TakeText(json, "adgroup", attribution.adgroup);
    TakeText(json, "campaign", attribution.campaign);
    TakeText(json, "creative", attribution.creative);
    TakeText(json, "click_label", attribution.clickLabel);
    TakeText(json, "tracker_name", attribution.trackerName);
    TakeText(json, "tracker_token", attribution.trackerToken);
    TakeText(json, "cost_type", attribution.costType);
    TakeText(json, "cost_currency", attribution.costCurrency);
    const auto cost = json.find("cost_amount");
    if (cost != json.end() && cost->is_number()) attribution.costAmount = cost->get<double>();
    return attribution;
}

// What the service reports for an install that no campaign brought.
Json OrganicAttribution() {
    return {{"tracker_token", "organic"}, {"tracker_name", "Organic"}, {"network", "Organic"}};
}

// The device's identifiers are added when the request is made, so that a
// package kept from an earlier run goes with what the device has now.
Json Package(const char* kind) {
    Json package = Json::object();
    package["kind"] = kind;
    package["created_at_unix"] = NowUnixMilliseconds() / 1000;
    return package;
}

std::filesystem::path AttributionFile(const DeliveryOptions& options) {
    // Without a data directory nothing is remembered: ReadRemembered gives null and Remember does
    // nothing, so an attribution counts as new whenever it arrives.
    if (options.dataDir.empty()) return {};
    return options.dataDir / "analytics" / AdjustClient::kAttributionFile;
}

// Gives null when there is no usable file. An attribution is an object and never equals null, so
// the first one is always taken as a change.
Json ReadRemembered(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json remembered = Engine::ParseJsonOrNull(text.str());
    // A discarded value compares unequal to nothing.
    return remembered.is_discarded() ? Json(nullptr) : remembered;
}

void Remember(const std::filesystem::path& file, const Json& attribution) {
    if (file.empty()) return;
    // File errors are collected here and not reported. If the write or rename fails, a later start
    // may find the attribution changed again.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed, so that a kill leaves the old or the new.
    const std::filesystem::path written = file.string() + ".new";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << detail::DumpJson(attribution);
    }
    std::filesystem::rename(written, file, error);
}

}  // namespace

AdjustClient::AdjustClient(DeliveryOptions options, std::string attributionUrl)
    : m_attributionUrl(std::move(attributionUrl)), m_channel("Adjust", SentAtOnce(std::move(options))) {}

AdjustClient::~AdjustClient() {
    {
        // Set under the mutex that the thread's wait uses. Otherwise the change could fall between
        // its test of the flag and its sleep, and the wake-up would be missed.
        const std::lock_guard lock(m_stopMutex);
        m_stopping = true;
    }
    // Breaks off a running request, while the wake-up below ends a wait between two attempts.
    m_abort = true;
    m_stopWake.notify_all();
    // The thread uses this object's members, so it has to end before they are destroyed. It is not
    // joinable when Start never launched it.
    if (m_attributionThread.joinable()) m_attributionThread.join();
}

// Gives the lowest level to log, or none for silence. Silence needs both Suppress and the
// permission for it; Suppress alone still logs errors, as Assert does.
std::optional<LogLevel> AdjustClient::LogThreshold(AdjustLogLevel logLevel, bool allowSuppressLogLevel) {
    switch (logLevel) {
        case AdjustLogLevel::Verbose:
        case AdjustLogLevel::Debug:
        case AdjustLogLevel::Info:
            return LogLevel::Info;
        case AdjustLogLevel::Warn:
            return LogLevel::Warning;
        case AdjustLogLevel::Suppress:
            if (allowSuppressLogLevel) return std::nullopt;
            return LogLevel::Error;
        case AdjustLogLevel::Error:
        case AdjustLogLevel::Assert:
            break;
    }
    return LogLevel::Error;
}

void AdjustClient::Start(AdjustConfig config, const AdjustReceiver& receiver) {
    if (isStarted()) return;
    m_config = std::move(config);
    m_inbox = receiver.inbox();
    Parameters common{{"s2s", "1"}, {"app_token", m_config.appToken}, {"environment", EnvironmentName(m_config.environment)}};
    for (auto& id : DeviceIds(m_config.advertisingId)) common.push_back(std::move(id));
    m_channel.Open({
        .wire = std::make_unique<AdjustWire>(std::move(common), m_config.authorizationToken),
        .secrets = {m_config.appToken, m_config.authorizationToken},
        .logThreshold = LogThreshold(m_config.logLevel, m_config.allowSuppressLogLevel),
        .openingRecord = Package("session"),
    });

    if (m_channel.options().mode == DeliveryMode::Local) {
        OnAttributionAnswer({{"attribution", OrganicAttribution()}});
    } else if (!m_attributionUrl.empty()) {
        if (const auto problem = HttpTransport::ProblemWithUrl(m_attributionUrl)) {
            m_channel.log()->Write(LogLevel::Error, "attribution URL refused (" + *problem + ")");
        } else {
            m_attributionThread = std::thread([this] { AskForAttribution(); });
        }
    }
}

void AdjustClient::AskForAttribution() {
    const DeliveryOptions& options = m_channel.options();
    HttpTransport transport(options.timeoutSeconds, m_abort);
    Parameters parameters{{"app_token", m_config.appToken}, {"environment", EnvironmentName(m_config.environment)}};
    for (auto& id : DeviceIds(m_config.advertisingId)) parameters.push_back(std::move(id));
    HttpRequest request{m_attributionUrl, "application/x-www-form-urlencoded", Form(parameters), {}};
    if (!m_config.authorizationToken.empty()) request.headers.push_back("Authorization: Bearer " + m_config.authorizationToken);
    for (int failures = 0;; ++failures) {
        const HttpResult result = transport.Post(request);
        if (result.kind == HttpResult::Kind::Aborted) return;
        if (result.kind == HttpResult::Kind::Answered && result.status >= 200 && result.status < 300) {
            const Json answer = Engine::ParseJsonOrNull(result.body);
            if (answer.is_object() && answer.contains("attribution") && answer["attribution"].is_object()) {
                OnAttributionAnswer(answer);
                return;
            }
        }
        const double seconds =
            std::min(options.retryDelaySeconds * std::pow(2.0, failures), options.maxRetryDelaySeconds);
        m_channel.log()->Write(LogLevel::Warning, "no attribution yet (" +
                                                      (result.kind == HttpResult::Kind::Answered
                                                           ? "HTTP " + std::to_string(result.status)
                                                           : result.problem) +
                                                      "), asking again");
        std::unique_lock lock(m_stopMutex);
        if (m_stopWake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_stopping; })) return;
    }
}

// The answer has to contain "attribution"; both callers see to that. It runs on the attribution
// thread, or in local mode on the thread that called Start.
void AdjustClient::OnAttributionAnswer(const Json& answer) {
    const std::lock_guard lock(m_attributionMutex);
    const Json& attribution = answer["attribution"];
    const std::filesystem::path file = AttributionFile(m_channel.options());
    // An attribution equal to the remembered one is not reported again, also across restarts. The
    // delegate is called directly, with the mutex held, so it must not lead back into this method.
    if (attribution != ReadRemembered(file)) {
        Remember(file, attribution);
        if (m_config.attributionChangedDelegate) m_config.attributionChangedDelegate(ReadAttribution(attribution));
    }
    const auto deeplink = answer.find("deeplink");
    if (!m_deeplinkDelivered && deeplink != answer.end() && deeplink->is_string() && !deeplink->empty()) {
        // Set even without a delegate: one client hands on at most one deep link.
        m_deeplinkDelivered = true;
        if (m_config.deferredDeeplinkDelegate) {
            // Unlike the attribution, the link goes through the receiver's inbox. The closure
            // holds its own copies of the delegate and the URL, so it does not depend on this
            // client still existing.
            m_inbox->Post(
                [delegate = m_config.deferredDeeplinkDelegate, url = deeplink->get<std::string>()] { delegate(url); });
        }
    }
}

void AdjustClient::TrackEvent(const AdjustEvent& event) {
    Json package = Package("event");
    package["event_token"] = event.eventToken;
    Json parameters = Json::object();
    for (const auto& [key, value] : event.callbackParameters) parameters[key] = value;
    package["callback_params"] = std::move(parameters);
    m_channel.Send(package, event.deduplicationId);
}

void AdjustClient::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
    // These members stay at the top level, so each becomes a form field of its own, unlike an
    // event's callback parameters.
    Json package = Package("ad_revenue");
    package["source"] = adRevenue.source;
    package["revenue"] = adRevenue.revenue;
    package["currency"] = adRevenue.currency;
    package["ad_revenue_network"] = adRevenue.adRevenueNetwork;
    package["ad_revenue_unit"] = adRevenue.adRevenueUnit;
    package["ad_revenue_placement"] = adRevenue.adRevenuePlacement;
    m_channel.Send(package);
}

}  // namespace QModules::Analytics::Vendors
