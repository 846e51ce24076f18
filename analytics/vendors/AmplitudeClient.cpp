/*
 * Builds one JSON event per logged call and, through the wire format, joins the stored texts into
 * batch requests and reads which events the server rejected. Event gathers the user, device and
 * session state held by the client, and the channel gets the finished event. What the setters
 * change therefore affects later events only. Init opens the channel with the wire format and
 * fixes the session id and the log level.
 */
#include "analytics/vendors/AmplitudeClient.h"

#include <algorithm>
#include <set>

#include "analytics/AnalyticsPlatform.h"
#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/RecordJson.h"

namespace QModules::Analytics::Vendors {

namespace {

using Engine::Json;
using Engine::LogLevel;

// {"api_key":..., "events":[...]}: the stored events are joined as they are.
class AmplitudeWire final : public IWireFormat {
public:
    // Left open on purpose: for the key abc this holds {"api_key":"abc" and Request adds the
    // events array and the closing brace. Dumping the key through Json escapes any quotes in it.
    explicit AmplitudeWire(std::string apiKey) : m_keyMember(R"({"api_key":)" + detail::DumpJson(Json(apiKey))) {}

    [[nodiscard]] std::size_t maxBatch() const override { return AmplitudeClient::kMaxEventsPerRequest; }

    [[nodiscard]] HttpRequest Request(const std::string& url,
                                      const std::vector<const std::string*>& records) const override {
        // The 16 covers the fixed text around the events, 11 characters before them and 2 after,
        // and each record counts one more for its comma, so the body is built without growing.
        std::size_t size = m_keyMember.size() + 16;
        for (const std::string* record : records) size += record->size() + 1;
        std::string body;
        body.reserve(size);
        body.append(m_keyMember).append(R"(,"events":[)");
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i > 0) body.push_back(',');
            body.append(*records[i]);
        }
        body.append("]}");
        return {url, "application/json", std::move(body)};
    }

    // {"code":400, "events_with_invalid_fields":{"time":[3,4]},
    //  "events_with_missing_fields":{"event_type":[7]}, ...}
    [[nodiscard]] std::vector<std::pair<std::size_t, std::string>> InvalidRecords(
        const std::string& answer, std::size_t batchSize) const override {
        const Json json = Engine::ParseJsonOrNull(answer);
        std::vector<std::pair<std::size_t, std::string>> invalid;
        // An empty list tells the worker that no single record is to blame, so it keeps the whole
        // batch and backs off.
        if (!json.is_object()) return invalid;
        std::set<std::size_t> seen;
        for (const auto& [member, what] : {std::pair{"events_with_invalid_fields", "invalid"},
                                           std::pair{"events_with_missing_fields", "missing"}}) {
            const auto fields = json.find(member);
            if (fields == json.end() || !fields->is_object()) continue;
            for (const auto& [field, indices] : fields->items()) {
                if (!indices.is_array()) continue;
                for (const Json& index : indices) {
                    // The worker uses these indices on its own batch without checking them, so one
                    // outside the batch must not get through.
                    if (!index.is_number_unsigned() || index.get<std::size_t>() >= batchSize) continue;
                    // An event can be named under several fields. With "time":[3,4] as invalid and
                    // "event_type":[3] as missing, the result is 3 and 4, both "invalid time".
                    if (seen.insert(index.get<std::size_t>()).second) {
                        invalid.emplace_back(index.get<std::size_t>(), std::string(what) + " " + field);
                    }
                }
            }
        }
        return invalid;
    }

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

void AmplitudeClient::LogEvent(std::string_view eventType, const AnalyticsDictionary& eventProperties) {
    m_channel.Send(Event(eventType, ToJson(eventProperties)));
}

void AmplitudeClient::LogRevenue(std::string_view productId, int quantity, float price) {
    Json properties = Json::object();
    properties["productId"] = productId;
    properties["quantity"] = quantity;
    properties["price"] = Engine::JsonFloat(price);
    m_channel.Send(Event("revenue", std::move(properties)));
}

bool AmplitudeClient::IsDisabled(std::string_view option) const {
    // With the same name listed twice, one true entry is enough to disable.
    return std::ranges::any_of(m_trackingOptions,
                               [option](const auto& entry) { return entry.first == option && entry.second; });
}

Json AmplitudeClient::Event(std::string_view eventType, Json eventProperties) const {
    Json event = Json::object();
    event["event_type"] = eventType;
    if (m_userId) event["user_id"] = *m_userId;
    event["device_id"] = AnalyticsPlatform::device().deviceUniqueIdentifier();
    event["time"] = NowUnixMilliseconds();
    event["event_properties"] = std::move(eventProperties);
    event["user_properties"] = ToJson(m_userProperties);
    // Logged before Init: the session starts with it.
    event["session_id"] = m_sessionId >= 0 ? m_sessionId : NowUnixMilliseconds();
    event["insert_id"] = NewUniqueId();
    if (!IsDisabled("disableIPAddress")) event["ip"] = "$remote";
    return event;
}

}  // namespace QModules::Analytics::Vendors
