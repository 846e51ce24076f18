#include "analytics/vendors/AmplitudeClient.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "analytics/AnalyticsPlatform.h"
#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/RecordJson.h"

namespace QModules::Analytics::Vendors {

namespace {

using Engine::Json;
using Engine::LogLevel;

// The service's wait after a 429 that names none.
constexpr double kTooManyRequestsSeconds = 30.0;
// Room kept for what closes a body: "]", the options and "}".
constexpr std::size_t kClosingBytes = 64;

// {"api_key":..., "events":[...]}: the stored events are joined as they are.
class AmplitudeBatch final : public IWireFormat::Batch {
public:
    AmplitudeBatch(const std::string& keyMember, std::string url, std::size_t maxRecords, std::size_t maxBytes)
        : m_url(std::move(url)), m_maxRecords(maxRecords), m_maxBytes(maxBytes) {
        m_body.append(keyMember).append(R"(,"events":[)");
    }

    Offer Add(std::string_view record) override {
        const Json event = Engine::ParseJsonOrNull(record);
        const std::string* type = TextMember(event, "event_type");
        if (type == nullptr) return Unusable(record);
        Offer offer{Added::Taken, *type};
        if (m_records >= m_maxRecords || m_body.size() + 1 + record.size() + kClosingBytes > m_maxBytes) {
            offer.added = Added::Full;
            return offer;
        }
        for (const char* id : {"user_id", "device_id"}) {
            if (const std::string* value = TextMember(event, id)) m_shortestId = std::min(m_shortestId, value->size());
        }
        if (m_records > 0) m_body.push_back(',');
        m_body.append(record);
        ++m_records;
        return offer;
    }

    HttpRequest Finish() override {
        m_body.push_back(']');
        // Only where an id is short: the service's own check stays on for
        // the rest.
        if (m_shortestId < AmplitudeClient::kMinIdLength) {
            m_body.append(R"(,"options":{"min_id_length":)").append(std::to_string(std::max<std::size_t>(m_shortestId, 1)));
            m_body.push_back('}');
        }
        m_body.push_back('}');
        return {std::move(m_url), "application/json", std::move(m_body), {}};
    }

private:
    std::string m_url;
    std::size_t m_maxRecords;
    std::size_t m_maxBytes;
    std::string m_body;
    std::size_t m_records = 0;
    std::size_t m_shortestId = AmplitudeClient::kMinIdLength;
};

class AmplitudeWire final : public IWireFormat {
public:
    // Left open on purpose: for the key abc this holds {"api_key":"abc" and Request adds the
    // events array and the closing brace. Dumping the key through Json escapes any quotes in it.
    explicit AmplitudeWire(std::string apiKey) : m_keyMember(R"({"api_key":)" + detail::DumpJson(Json(apiKey))) {}

    [[nodiscard]] std::size_t maxBatch() const override { return AmplitudeClient::kMaxEventsPerRequest; }

    [[nodiscard]] std::size_t maxBodyBytes(std::string_view url) const override {
        const std::string path = HttpTransport::PathOf(url);
        return path.ends_with("/batch") ? AmplitudeClient::kMaxBatchBodyBytes : AmplitudeClient::kMaxBodyBytes;
    }

    [[nodiscard]] std::unique_ptr<Batch> StartBatch(const std::string& url, std::size_t maxRecords,
                                                    std::size_t maxBytes) const override {
        return std::make_unique<AmplitudeBatch>(m_keyMember, url, maxRecords, maxBytes);
    }

    // {"code":400, "error":...,
    //  "events_with_invalid_fields":{"time":[3,4]},
    //  "events_with_missing_fields":{"event_type":[7]},
    //  "events_with_invalid_id_lengths":{"user_id":[2]}, ...}
    [[nodiscard]] std::vector<std::pair<std::size_t, std::string>> InvalidRecords(
        const std::string& answer, std::size_t batchSize) const override {
        const Json json = Engine::ParseJsonOrNull(answer);
        std::vector<std::pair<std::size_t, std::string>> invalid;
        if (!json.is_object()) return invalid;
        std::set<std::size_t> seen;
        for (const auto& [member, what] : {std::pair{"events_with_invalid_fields", "invalid"},
                                           std::pair{"events_with_missing_fields", "missing"},
                                           std::pair{"events_with_invalid_id_lengths", "too short"}}) {
            const auto fields = json.find(member);
            if (fields == json.end() || !fields->is_object()) continue;
            for (const auto& [field, indices] : fields->items()) {
                if (!indices.is_array()) continue;
                for (const Json& index : indices) {
                    if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= batchSize) continue;
                    const auto at = static_cast<std::size_t>(index.get<std::uint64_t>());
                    if (seen.insert(at).second) invalid.emplace_back(at, std::string(what) + " " + field);
                }
            }
        }
        return invalid;
    }

    // {"code":400, "error":"Request missing required field", "missing_field":"api_key"}
    [[nodiscard]] bool BlamesTheRequest(const std::string& answer) const override {
        const Json json = Engine::ParseJsonOrNull(answer);
        if (!json.is_object()) return false;
        if (json.contains("missing_field")) return true;
        const auto error = json.find("error");
        if (error == json.end() || !error->is_string()) return false;
        std::string text = error->get<std::string>();
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text.find("api key") != std::string::npos || text.find("api_key") != std::string::npos;
    }

    [[nodiscard]] double tooManyRequestsSeconds() const override { return kTooManyRequestsSeconds; }

private:
    std::string m_keyMember;
};

}  // namespace

AmplitudeClient::AmplitudeClient(DeliveryOptions options) : m_channel("Amplitude", std::move(options)) {}

void AmplitudeClient::Init(std::string_view apiKey) {
    // Returning before the session id is set keeps a second Init from moving the running session.
    if (m_channel.isOpen()) return;
    m_sessionId = NowUnixMilliseconds();
    m_channel.Open({
        .wire = std::make_unique<AmplitudeWire>(std::string(apiKey)),
        .secrets = {std::string(apiKey)},
        .logThreshold = m_logging ? LogLevel::Info : LogLevel::Warning,
        .openingRecord = std::nullopt,
    });
}

void AmplitudeClient::SetUserProperties(const AnalyticsDictionary& properties) {
    for (const auto& [key, value] : properties) m_userProperties.Set(key, value);
}

void AmplitudeClient::LogEvent(std::string_view eventType, const AnalyticsDictionary& eventProperties,
                               EventOptions options) {
    std::string insertId = options.insertId.value_or(NewUniqueId());
    m_channel.Send(Event(eventType, ToJson(eventProperties), options, insertId), insertId);
}

void AmplitudeClient::LogRevenue(std::string_view productId, int quantity, float price) {
    const std::string insertId = NewUniqueId();
    Json event = Event("revenue", Json::object(), {}, insertId);
    event["productId"] = productId;
    event["quantity"] = quantity;
    event["price"] = Engine::JsonFloat(price);
    event["revenue"] = static_cast<double>(price) * quantity;
    event["revenueType"] = "purchase";
    m_channel.Send(event, insertId);
}

bool AmplitudeClient::IsDisabled(std::string_view option) const {
    // With the same name listed twice, one true entry is enough to disable.
    return std::ranges::any_of(m_trackingOptions,
                               [option](const auto& entry) { return entry.first == option && entry.second; });
}

Json AmplitudeClient::Event(std::string_view eventType, Json eventProperties, const EventOptions& options,
                            const std::string& insertId) const {
    const IDeviceInfo& device = AnalyticsPlatform::device();
    const PlatformFacts platform = device.platform();
    const std::int64_t now = NowUnixMilliseconds();
    Json event = Json::object();
    event["event_type"] = eventType;
    if (m_userId) event["user_id"] = *m_userId;
    event["device_id"] = device.deviceUniqueIdentifier();
    event["time"] = options.timeMilliseconds.value_or(now);
    event["event_properties"] = std::move(eventProperties);
    event["user_properties"] = ToJson(m_userProperties);
    // Logged before Init without a session of the caller's: the client's
    // session starts with it.
    event["session_id"] = options.sessionId.value_or(m_sessionId >= 0 ? m_sessionId : now);
    event["insert_id"] = insertId;
    event["platform"] = PlatformName(platform.platform);
    event["os_name"] = platform.osName;
    event["os_version"] = platform.osVersion;
    event["device_model"] = platform.deviceModel;
    event["app_version"] = device.version();
    if (!IsDisabled("disableIPAddress")) event["ip"] = "$remote";
    return event;
}

}  // namespace QModules::Analytics::Vendors
