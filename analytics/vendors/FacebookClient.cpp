#include "analytics/vendors/FacebookClient.h"

#include "analytics/vendors/RecordJson.h"

namespace QModules::Analytics::Vendors {

using Engine::Json;
using Engine::LogLevel;

FacebookClient::FacebookClient(DeliveryOptions options) : m_channel("Facebook", std::move(options)) {}

void FacebookClient::Init(const FacebookInitOptions& options) {
    if (IsInitialized()) return;
    std::optional<Json> activation;
    if (m_autoLogAppEvents) {
        Json record = Json::object();
        record["event"] = "activate_app";
        record["advertiser_id_collection"] = m_advertiserIdCollection;
        record["locale"] = options.javascriptSDKLocale;
        record["sdk_options"] = {{"cookie", options.cookie},
                                 {"logging", options.logging},
                                 {"status", options.status},
                                 {"xfbml", options.xfbml},
                                 {"frictionlessRequests", options.frictionlessRequests}};
        record["created_at"] = NowUnixMilliseconds();
        activation = std::move(record);
    }
    std::vector<std::string> secrets{options.appId};
    if (options.clientToken) secrets.push_back(*options.clientToken);
    m_channel.Open({
        .envelope =
            [appId = options.appId, clientToken = options.clientToken](Json record) {
                Json package = Json::object();
                package["app_id"] = appId;
                if (clientToken) package["client_token"] = *clientToken;
                for (auto& [key, value] : record.items()) package[key] = std::move(value);
                return package;
            },
        .secrets = std::move(secrets),
        .logThreshold = options.logging ? LogLevel::Info : LogLevel::Warning,
        .openingRecord = std::move(activation),
        .onAnswer = nullptr,
    });
    if (options.onInitComplete) options.onInitComplete();
}

}  // namespace QModules::Analytics::Vendors
