/*
 * Builds one activation record at Init and opens the channel with it, together with a wire format
 * that turns the record into a POST body. The app id and client token stay out of the record: the
 * wire adds them when a request is formed, and the channel gets them separately as secrets. Init
 * reads the two flags once, so their setters have to be called before it.
 */
#include "analytics/vendors/FacebookClient.h"

#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/RecordJson.h"

namespace QModules::Analytics::Vendors {

using Engine::Json;
using Engine::LogLevel;

namespace {

// One JSON record per request, with the app's credentials added.
class FacebookWire final : public IWireFormat {
public:
    FacebookWire(std::string appId, std::optional<std::string> clientToken)
        : m_appId(std::move(appId)), m_clientToken(std::move(clientToken)) {}

    // Request reads only records.front(), so a larger batch would leave the other records out.
    [[nodiscard]] std::size_t maxBatch() const override { return 1; }

    [[nodiscard]] HttpRequest Request(const std::string& url,
                                      const std::vector<const std::string*>& records) const override {
        Json package = Json::object();
        package["app_id"] = m_appId;
        if (m_clientToken) package["client_token"] = *m_clientToken;
        const Json record = Engine::ParseJsonOrNull(*records.front());
        // Text that does not parse to an object adds nothing, and the package then holds the
        // credentials alone.
        if (record.is_object()) {
            for (const auto& [key, value] : record.items()) package[key] = value;
        }
        return {url, "application/json", detail::DumpJson(package)};
    }

private:
    std::string m_appId;
    std::optional<std::string> m_clientToken;
};

}  // namespace

FacebookClient::FacebookClient(DeliveryOptions options) : m_channel("Facebook", SentAtOnce(std::move(options))) {}

void FacebookClient::Init(const FacebookInitOptions& options) {
    if (IsInitialized()) return;
    std::optional<Json> activation;
    // With automatic logging off, activation stays empty, but the channel still opens and the
    // callback still runs.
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
        // Stamped here and not when sending, so a late or repeated delivery keeps the time of the
        // activation.
        record["created_at"] = NowUnixMilliseconds();
        activation = std::move(record);
    }
    std::vector<std::string> secrets{options.appId};
    if (options.clientToken) secrets.push_back(*options.clientToken);
    m_channel.Open({
        .wire = std::make_unique<FacebookWire>(options.appId, options.clientToken),
        .secrets = std::move(secrets),
        .logThreshold = options.logging ? LogLevel::Info : LogLevel::Warning,
        .openingRecord = std::move(activation),
    });
    // Comes after Open, so the callback runs once the channel has been given its wire and opening
    // record.
    if (options.onInitComplete) options.onInitComplete();
}

}  // namespace QModules::Analytics::Vendors
