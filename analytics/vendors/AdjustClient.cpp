/*
 * Sends sessions, events and ad revenue to Adjust as form posts and finds out the install's
 * attribution. Start opens the channel with a session record; TrackEvent and TrackAdRevenue build
 * JSON packages for it, which AdjustWire turns into requests. The attribution comes from a thread
 * that asks until it gets an answer, or is made up locally in local mode. Both ways end in
 * OnAttributionAnswer, which compares it with the one remembered on disk and tells the delegates.
 * The destructor stops and joins the thread.
 */
#include "analytics/vendors/AdjustClient.h"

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

// One package per request, to <url>/<kind>.
class AdjustWire final : public IWireFormat {
public:
    AdjustWire(std::string appToken, std::string environment)
        : m_appToken(std::move(appToken)), m_environment(std::move(environment)) {}

    // Request reads only the first record, so a larger batch would lose the others.
    [[nodiscard]] std::size_t maxBatch() const override { return 1; }

    [[nodiscard]] HttpRequest Request(const std::string& url,
                                      const std::vector<const std::string*>& records) const override {
        // A record that is not a JSON object still gives a request, with the three fixed
        // parameters and the kind "event".
        const Json package = Engine::ParseJsonOrNull(*records.front());
        std::vector<std::pair<std::string, std::string>> parameters{
            {"s2s", "1"}, {"app_token", m_appToken}, {"environment", m_environment}};
        std::string kind = "event";
        if (package.is_object()) {
            for (const auto& [key, value] : package.items()) {
                if (key == "kind") {
                    // The kind becomes the last part of the path and is left out of the form.
                    kind = FormValue(value);
                } else {
                    parameters.emplace_back(key, FormValue(value));
                }
            }
        }
        // Trailing slashes are dropped so that exactly one stands before the kind, however the URL
        // was configured.
        std::string base = url;
        while (!base.empty() && base.back() == '/') base.pop_back();
        return {base + "/" + kind, "application/x-www-form-urlencoded", Form(parameters)};
    }

private:
    std::string m_appToken;
    std::string m_environment;
};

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

// The members common to all packages; callers add their own beside them, and AdjustWire::Request
// later takes "kind" out again.
Json Package(const char* kind) {
    Json package = Json::object();
    package["kind"] = kind;
    package["created_at_unix"] = NowUnixMilliseconds() / 1000;
    package["external_device_id"] = AnalyticsPlatform::device().deviceUniqueIdentifier();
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
    // A second Start changes nothing; in particular it must not replace the configuration that the
    // attribution thread reads without a lock.
    if (isStarted()) return;
    m_config = std::move(config);
    m_inbox = receiver.inbox();
    const std::string environment =
        m_config.environment == AdjustEnvironment::Production ? "production" : "sandbox";

    Json session = Package("session");
    session["url_strategy"] = m_config.urlStrategy;
    session["needs_cost"] = m_config.needsCost;
    m_channel.Open({
        .wire = std::make_unique<AdjustWire>(m_config.appToken, environment),
        .secrets = {m_config.appToken},
        .logThreshold = LogThreshold(m_config.logLevel, m_config.allowSuppressLogLevel),
        .openingRecord = std::move(session),
    });

    if (m_channel.options().mode == DeliveryMode::Local) {
        // Local mode asks no server. The organic answer takes the same path as a real one, on the
        // caller's thread, so the delegate may run before Start returns.
        OnAttributionAnswer({{"attribution", OrganicAttribution()}});
    } else if (!m_attributionUrl.empty()) {
        if (const auto problem = HttpTransport::ProblemWithUrl(m_attributionUrl)) {
            m_channel.log()->Write(LogLevel::Error, "attribution URL refused (" + *problem + ")");
        } else {
            // Launched last, because the thread uses the configuration, the inbox and the opened
            // channel from its first steps.
            m_attributionThread = std::thread([this] { AskForAttribution(); });
        }
    }
}

// Runs on the attribution thread until a usable answer arrives or the client is destroyed; there
// is no limit on the attempts.
void AdjustClient::AskForAttribution() {
    const DeliveryOptions& options = m_channel.options();
    HttpTransport transport(options.timeoutSeconds, m_abort);
    const HttpRequest request{
        m_attributionUrl, "application/x-www-form-urlencoded",
        Form({{"app_token", m_config.appToken},
              {"environment", m_config.environment == AdjustEnvironment::Production ? "production" : "sandbox"},
              {"external_device_id", AnalyticsPlatform::device().deviceUniqueIdentifier()}})};
    for (int failures = 0;; ++failures) {
        const HttpResult result = transport.Post(request);
        if (result.kind == HttpResult::Kind::Aborted) return;
        if (result.kind == HttpResult::Kind::Answered && result.status >= 200 && result.status < 300) {
            const Json answer = Engine::ParseJsonOrNull(result.body);
            // The key is checked first because reading a missing one from a const object is
            // undefined. A 2xx answer without an attribution object is retried like a failure.
            if (answer.is_object() && answer.contains("attribution") && answer["attribution"].is_object()) {
                OnAttributionAnswer(answer);
                return;
            }
        }
        // The delay doubles with each failure up to the maximum: with a delay of 2 and a maximum
        // of 30 seconds, the waits are 2, 4, 8, 16 and then 30.
        const double seconds =
            std::min(options.retryDelaySeconds * std::pow(2.0, failures), options.maxRetryDelaySeconds);
        m_channel.log()->Write(LogLevel::Warning, "no attribution yet (" +
                                                      (result.kind == HttpResult::Kind::Answered
                                                           ? "HTTP " + std::to_string(result.status)
                                                           : result.problem) +
                                                      "), asking again");
        std::unique_lock lock(m_stopMutex);
        // The predicate makes the wait ignore spurious wake-ups; it is true only when the
        // destructor asks for the end.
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
    // Starts as an object so that an event without parameters sends "{}" and not "null". The whole
    // set becomes one form field: level = "3" is sent as
    // callback_params=%7B%22level%22%3A%223%22%7D.
    Json parameters = Json::object();
    for (const auto& [key, value] : event.callbackParameters) parameters[key] = value;
    package["callback_params"] = std::move(parameters);
    m_channel.Send(package);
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
