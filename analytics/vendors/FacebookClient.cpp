#include "analytics/vendors/FacebookClient.h"

#include "analytics/detail/StoredJson.h"
#include "analytics/vendors/RecordJson.h"

namespace QModules::Analytics::Vendors {

using Engine::Json;
using Engine::LogLevel;

namespace {

// One JSON record per request, with the app's credentials added.
class FacebookBatch final : public IWireFormat::Batch {
public:
    FacebookBatch(std::string url, const Json& credentials, std::size_t maxBytes)
        : m_url(std::move(url)), m_package(credentials), m_maxBytes(maxBytes) {}

    Offer Add(std::string_view record) override {
        const Json activation = Engine::ParseJsonOrNull(record);
        if (!activation.is_object()) return Unusable(record);
        Offer offer{Added::Taken, activation.value("event", "")};
        if (m_taken) {
            offer.added = Added::Full;
            return offer;
        }
        for (const auto& [key, value] : activation.items()) m_package[key] = value;
        m_body = detail::DumpJson(m_package);
        if (m_body.size() > m_maxBytes) offer.added = Added::Full;
        m_taken = offer.added == Added::Taken;
        return offer;
    }

    HttpRequest Finish() override { return {std::move(m_url), "application/json", std::move(m_body), {}}; }

private:
    std::string m_url;
    Json m_package;
    std::size_t m_maxBytes;
    std::string m_body;
    bool m_taken = false;
};

class FacebookWire final : public IWireFormat {
public:
    FacebookWire(std::string appId, std::optional<std::string> clientToken) : m_credentials(Json::object()) {
        m_credentials["app_id"] = std::move(appId);
        if (clientToken) m_credentials["client_token"] = std::move(*clientToken);
    }

    [[nodiscard]] std::size_t maxBatch() const override { return 1; }
    [[nodiscard]] std::unique_ptr<Batch> StartBatch(const std::string& url, std::size_t /*maxRecords*/,
                                                    std::size_t maxBytes) const override {
        return std::make_unique<FacebookBatch>(url, m_credentials, maxBytes);
    }

private:
    Json m_credentials;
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
