#pragma once
// AdjustClient: a small stand-in for the Adjust SDK that really delivers. It
// posts compact JSON packages (a session package at Start, then one per
// event and ad revenue) to the configured URL on a worker thread, and reads
// the service's answers: an "attribution" object is reported to the
// configuration's attribution delegate on the worker thread, a "deeplink"
// text to its deep-link delegate on the main thread through the receiving
// component.
//
// Package: {"app_token":..., "environment":"sandbox"|"production",
// "kind":"session"|"event"|"ad_revenue", "created_at":<ms>, ...}. Answer:
// {"attribution":{"adid":..., "network":..., "adgroup":..., "campaign":...,
// "creative":..., "clickLabel":..., "trackerName":..., "trackerToken":...,
// "costType":..., "costAmount":<number>, "costCurrency":...},
// "deeplink":"..."}, every member optional.
//
// Events tracked before Start wait for it. The app token is never logged.
// Main thread only, apart from the delegates named above.

#include <memory>
#include <optional>
#include <string>

#include "analytics/vendors/AdjustConfig.h"
#include "analytics/vendors/AdjustEvent.h"
#include "analytics/vendors/AdjustReceiver.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/VendorChannel.h"
#include "engine/storage/Json.h"

namespace QModules::Analytics::Vendors {

class AdjustClient {
public:
    explicit AdjustClient(DeliveryOptions options);
    // The channel's callbacks refer to the client: it stays where it is.
    AdjustClient(const AdjustClient&) = delete;
    AdjustClient& operator=(const AdjustClient&) = delete;

    // Starts once; the receiver's inbox carries the deep link to the main
    // thread. Later calls are ignored.
    void Start(AdjustConfig config, const AdjustReceiver& receiver);
    [[nodiscard]] bool isStarted() const { return m_channel.isOpen(); }

    void TrackEvent(const AdjustEvent& event);
    void TrackAdRevenue(const AdjustAdRevenue& adRevenue);

    // The lowest level the client writes for `logLevel`; none: silent.
    [[nodiscard]] static std::optional<Engine::LogLevel> LogThreshold(AdjustLogLevel logLevel,
                                                                      bool allowSuppressLogLevel);

private:
    // Worker thread.
    void OnAnswer(const std::string& answer);

    AdjustConfig m_config;
    std::shared_ptr<AdjustReceiver::Inbox> m_inbox;
    std::unique_ptr<ClientLog> m_log;
    // Worker thread only, once started.
    Engine::Json m_lastAttribution;
    bool m_deeplinkDelivered = false;
    VendorChannel m_channel;  // last: its worker runs OnAnswer
};

}  // namespace QModules::Analytics::Vendors
