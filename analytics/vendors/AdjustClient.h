#pragma once
// AdjustClient: a small stand-in for the Adjust SDK that really delivers, in
// the service's server-to-server form: one form-encoded POST per package to
// <url>/session, <url>/event or <url>/ad_revenue, each with s2s=1, the app
// token, the environment, the device's identifiers (idfa and idfv on iOS,
// gps_adid and android_id on Android, web_uuid on a desktop, as the platform
// has them), created_at_unix and the package's parameters (callback_params
// as a JSON text), and "Authorization: Bearer" when the configuration has an
// S2S token. Packages go through the client's DeliveryWorker (outbox,
// retries), like every vendor client's records.
//
// The service does not deduplicate, so a package whose request may have
// reached it (a reset or a time-out after the whole request went out, or a
// run that ended during the request) is dropped with a warning rather than
// sent again. Its permanent answers (400, 401, 403, 404, 451 and any other
// 4xx but 408 and 429) drop the package with the answer in the log; only
// network errors before the request was out, 408, 429 and 5xx are retried.
//
// Attribution: in remote mode a thread of the client asks the configured
// attribution endpoint (form POST of app_token, environment and the device's
// identifiers; answer {"attribution":{"tracker_token":...,
// "tracker_name":..., "network":..., "campaign":..., "adgroup":...,
// "creative":..., "click_label":..., "adid":..., "cost_type":...,
// "cost_amount":<number>, "cost_currency":...}, "deeplink":"..."}) until it
// answers, backing off between attempts. In local mode an organic
// attribution is reported at Start. The last attribution reported is kept in
// <data dir>/analytics/adjust-attribution.json: the delegate hears an
// attribution only when it differs from that one, so once per install and
// again only when it changes. The remote attribution reaches the delegate on
// the client's thread; the local one on the main thread, during Start.
//
// The app token and the S2S token are never logged or stored. Main thread only, apart from the
// delegates named above.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "analytics/vendors/AdjustConfig.h"
#include "analytics/vendors/AdjustEvent.h"
#include "analytics/vendors/AdjustReceiver.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/VendorChannel.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

class AdjustClient {
public:
    static constexpr const char* kAttributionFile = "adjust-attribution.json";

    // `attributionUrl`: the attribution endpoint in remote mode; empty asks
    // nothing.
    AdjustClient(DeliveryOptions options, std::string attributionUrl = {});
    ~AdjustClient();
    AdjustClient(const AdjustClient&) = delete;
    AdjustClient& operator=(const AdjustClient&) = delete;

    // Starts once; the receiver's inbox carries the deep link to the main
    // thread. Later calls are ignored.
    void Start(AdjustConfig config, const AdjustReceiver& receiver);
    [[nodiscard]] bool isStarted() const { return m_channel.isOpen(); }

    void TrackEvent(const AdjustEvent& event);
    void TrackAdRevenue(const AdjustAdRevenue& adRevenue);
    // What waits goes now.
    void Flush() { m_channel.Flush(); }

    // The lowest level the client writes for `logLevel`; none: silent.
    [[nodiscard]] static std::optional<Engine::LogLevel> LogThreshold(AdjustLogLevel logLevel,
                                                                      bool allowSuppressLogLevel);

    [[nodiscard]] const VendorChannel& channel() const { return m_channel; }

private:
    void AskForAttribution();
    // Any thread: reports `answer`'s attribution when it is new, and its
    // deep link once.
    void OnAttributionAnswer(const Engine::Json& answer);

    std::string m_attributionUrl;
    AdjustConfig m_config;
    std::shared_ptr<AdjustReceiver::Inbox> m_inbox;
    std::mutex m_attributionMutex;  // guards the remembered attribution and its file
    bool m_deeplinkDelivered = false;

    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    bool m_stopping = false;
    std::atomic<bool> m_abort{false};

    VendorChannel m_channel;
    std::thread m_attributionThread;  // last: it runs OnAttributionAnswer
};

}  // namespace QModules::Analytics::Vendors
