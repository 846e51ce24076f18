#include "analytics/vendors/AdjustClient.h"

#include "analytics/AnalyticsPlatform.h"
#include "analytics/vendors/RecordJson.h"
#include "engine/storage/DataError.h"

namespace QModules::Analytics::Vendors {

namespace {

using Engine::Json;
using Engine::LogLevel;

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
    TakeText(json, "clickLabel", attribution.clickLabel);
    TakeText(json, "trackerName", attribution.trackerName);
    TakeText(json, "trackerToken", attribution.trackerToken);
    TakeText(json, "costType", attribution.costType);
    TakeText(json, "costCurrency", attribution.costCurrency);
    const auto cost = json.find("costAmount");
    if (cost != json.end() && cost->is_number()) attribution.costAmount = cost->get<double>();
    return attribution;
}

Json Record(const char* kind) {
    Json record = Json::object();
    record["kind"] = kind;
    record["created_at"] = NowUnixMilliseconds();
    return record;
}

}  // namespace

AdjustClient::AdjustClient(DeliveryOptions options) : m_channel("Adjust", std::move(options)) {}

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
    const std::optional<LogLevel> threshold = LogThreshold(m_config.logLevel, m_config.allowSuppressLogLevel);
    m_log = std::make_unique<ClientLog>("Adjust", threshold, std::vector<std::string>{m_config.appToken});

    Json session = Record("session");
    session["device_id"] = AnalyticsPlatform::device().deviceUniqueIdentifier();
    session["url_strategy"] = m_config.urlStrategy;
    session["needs_cost"] = m_config.needsCost;
    session["send_in_background"] = m_config.sendInBackground;
    session["event_buffering"] = m_config.eventBufferingEnabled;

    m_channel.Open({
        .envelope =
            [token = m_config.appToken,
             production = m_config.environment == AdjustEnvironment::Production](Json record) {
                Json package = Json::object();
                package["app_token"] = token;
                package["environment"] = production ? "production" : "sandbox";
                for (auto& [key, value] : record.items()) package[key] = std::move(value);
                return package;
            },
        .secrets = {m_config.appToken},
        .logThreshold = threshold,
        .openingRecord = std::move(session),
        .onAnswer = [this](const std::string& answer) { OnAnswer(answer); },
    });
}

void AdjustClient::TrackEvent(const AdjustEvent& event) {
    Json record = Record("event");
    record["event_token"] = event.eventToken;
    Json parameters = Json::object();
    for (const auto& [key, value] : event.callbackParameters) parameters[key] = value;
    record["callback_params"] = std::move(parameters);
    m_channel.Send(std::move(record));
}

void AdjustClient::TrackAdRevenue(const AdjustAdRevenue& adRevenue) {
    Json record = Record("ad_revenue");
    record["source"] = adRevenue.source;
    record["revenue"] = adRevenue.revenue;
    record["currency"] = adRevenue.currency;
    record["ad_revenue_network"] = adRevenue.adRevenueNetwork;
    record["ad_revenue_unit"] = adRevenue.adRevenueUnit;
    record["ad_revenue_placement"] = adRevenue.adRevenuePlacement;
    m_channel.Send(std::move(record));
}

void AdjustClient::OnAnswer(const std::string& answer) {
    if (answer.empty()) return;
    Json json;
    try {
        json = Engine::ParseJson(answer, "the Adjust answer");
    } catch (const Engine::DataError&) {
        // Left as null: reported below like any answer that is no object.
    }
    if (!json.is_object()) {
        m_log->Write(LogLevel::Warning, "ignored an answer that is not a JSON object: " + answer.substr(0, 200));
        return;
    }
    const auto attribution = json.find("attribution");
    if (attribution != json.end() && attribution->is_object() && *attribution != m_lastAttribution) {
        m_lastAttribution = *attribution;
        if (m_config.attributionChangedDelegate) m_config.attributionChangedDelegate(ReadAttribution(*attribution));
    }
    const auto deeplink = json.find("deeplink");
    if (!m_deeplinkDelivered && deeplink != json.end() && deeplink->is_string() && !deeplink->empty()) {
        m_deeplinkDelivered = true;
        if (m_config.deferredDeeplinkDelegate) {
            m_inbox->Post(
                [delegate = m_config.deferredDeeplinkDelegate, url = deeplink->get<std::string>()] { delegate(url); });
        }
    }
}

}  // namespace QModules::Analytics::Vendors
