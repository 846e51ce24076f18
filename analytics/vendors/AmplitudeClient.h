#pragma once
// AmplitudeClient: a small stand-in for the Amplitude SDK's client that
// really delivers. Every logged event and revenue becomes one upload posted
// to the configured URL on a worker thread:
//
//   {"api_key":..., "tracking_options":{"disableCity":false, ...},
//    "events":[{"event_type":..., "user_id":..., "device_id":...,
//               "time":<ms>, "event_properties":{...},
//               "user_properties":{...}}]}
//
// The user properties an event carries are those set when it was logged.
// Events logged before Init wait for it. The API key is never logged.
// Main thread only.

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

    explicit AmplitudeClient(DeliveryOptions options);
    // The channel's callbacks refer to the client: it stays where it is.
    AmplitudeClient(const AmplitudeClient&) = delete;
    AmplitudeClient& operator=(const AmplitudeClient&) = delete;

    // Whether the client writes its informational lines; warnings and errors
    // are always written. Takes effect at Init.
    void setLogging(bool enabled) { m_logging = enabled; }
    // Once; later calls are ignored.
    void Init(std::string_view apiKey);

    void SetUserId(std::string_view userId) { m_userId = std::string(userId); }
    // Names of the device facts the service must not derive ("disableCity",
    // ...), sent with every upload.
    void SetTrackingOptions(TrackingOptions options) { m_trackingOptions = std::move(options); }
    void ClearUserProperties() { m_userProperties.Clear(); }
    // Adds to (or replaces entries of) the current user properties.
    void SetUserProperties(const AnalyticsDictionary& properties);

    void LogEvent(std::string_view eventType, const AnalyticsDictionary& eventProperties);
    void LogRevenue(std::string_view productId, int quantity, float price);
    // Uploads now what waits for a retry.
    void UploadEvents() { m_channel.FlushNow(); }

private:
    [[nodiscard]] Engine::Json Event(std::string_view eventType, Engine::Json eventProperties) const;

    bool m_logging = false;
    std::optional<std::string> m_userId;
    TrackingOptions m_trackingOptions;
    AnalyticsDictionary m_userProperties;
    VendorChannel m_channel;
};

}  // namespace QModules::Analytics::Vendors
