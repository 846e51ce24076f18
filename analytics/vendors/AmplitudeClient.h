#pragma once
// AmplitudeClient: a small stand-in for the Amplitude SDK's client that
// really delivers, in the service's HTTP batch form:
//
//   {"api_key":..., "events":[{"event_type":..., "user_id":..., "device_id":...,
//     "time":<ms>, "event_properties":{...}, "user_properties":{...},
//     "session_id":<ms>, "insert_id":"<uuid>", "ip":"$remote"}, ...]}
//
// Each event is dated when it is logged (AnalyticsPlatform's clock) and
// carries the user properties set at that moment and an insert_id made once,
// kept in the outbox across retries and runs, so the service counts it once.
// "ip" asks the service to take the request's address, unless the tracking
// options disable it. session_id is the moment the client was started.
//
// Events go through the client's DeliveryWorker (outbox, batches of up to
// 2,000, flush after 30 events or 30 s); logged before Init, they wait for
// it. The API key is never logged or stored. Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/VendorChannel.h"

namespace QModules::Analytics::Vendors {

class AmplitudeClient {
public:
    using TrackingOptions = std::vector<std::pair<std::string, bool>>;
    // The service's own limit of events per request.
    static constexpr std::size_t kMaxEventsPerRequest = 2000;

    explicit AmplitudeClient(DeliveryOptions options);
    AmplitudeClient(const AmplitudeClient&) = delete;
    AmplitudeClient& operator=(const AmplitudeClient&) = delete;

    // Whether the client writes its informational lines; warnings and errors
    // are always written. Takes effect at Init.
    void setLogging(bool enabled) { m_logging = enabled; }
    // Once; later calls are ignored.
    void Init(std::string_view apiKey);

    void SetUserId(std::string_view userId) { m_userId = std::string(userId); }
    // Names of the device facts the service must not derive ("disableCity",
    // "disableIPAddress", ...).
    void SetTrackingOptions(TrackingOptions options) { m_trackingOptions = std::move(options); }
    void ClearUserProperties() { m_userProperties.Clear(); }
    // Adds to (or replaces entries of) the current user properties.
    void SetUserProperties(const AnalyticsDictionary& properties);

    void LogEvent(std::string_view eventType, const AnalyticsDictionary& eventProperties);
    void LogRevenue(std::string_view productId, int quantity, float price);
    // Uploads now what waits.
    void UploadEvents() { m_channel.Flush(); }

    [[nodiscard]] const VendorChannel& channel() const { return m_channel; }

private:
    [[nodiscard]] Engine::Json Event(std::string_view eventType, Engine::Json eventProperties) const;
    [[nodiscard]] bool IsDisabled(std::string_view option) const;

    bool m_logging = false;
    std::optional<std::string> m_userId;
    TrackingOptions m_trackingOptions;
    AnalyticsDictionary m_userProperties;
    std::int64_t m_sessionId = -1;
    VendorChannel m_channel;
};

}  // namespace QModules::Analytics::Vendors
