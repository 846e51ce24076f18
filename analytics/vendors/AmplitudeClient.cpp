#include "analytics/vendors/AmplitudeClient.h"

#include "analytics/AnalyticsPlatform.h"
#include "analytics/vendors/RecordJson.h"

namespace QModules::Analytics::Vendors {

using Engine::Json;
using Engine::LogLevel;

AmplitudeClient::AmplitudeClient(DeliveryOptions options) : m_channel("Amplitude", std::move(options)) {}

void AmplitudeClient::Init(std::string_view apiKey) {
    m_channel.Open({
        // The tracking options are read when each upload is made.
        .envelope =
            [this, key = std::string(apiKey)](Json event) {
                Json options = Json::object();
                for (const auto& [name, disabled] : m_trackingOptions) options[name] = disabled;
                Json upload = Json::object();
                upload["api_key"] = key;
                upload["tracking_options"] = std::move(options);
                upload["events"] = Json::array({std::move(event)});
                return upload;
            },
        .secrets = {std::string(apiKey)},
        .logThreshold = m_logging ? LogLevel::Info : LogLevel::Warning,
        .openingRecord = std::nullopt,
        .onAnswer = nullptr,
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

Json AmplitudeClient::Event(std::string_view eventType, Json eventProperties) const {
    Json event = Json::object();
    event["event_type"] = eventType;
    if (m_userId) event["user_id"] = *m_userId;
    event["device_id"] = AnalyticsPlatform::device().deviceUniqueIdentifier();
    event["time"] = NowUnixMilliseconds();
    event["event_properties"] = std::move(eventProperties);
    event["user_properties"] = ToJson(m_userProperties);
    return event;
}

}  // namespace QModules::Analytics::Vendors
