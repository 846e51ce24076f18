#pragma once
// AmplitudeClient: a small stand-in for the Amplitude SDK's client that
// really delivers, in the service's HTTP batch form:
//
//   {"api_key":..., "events":[{"event_type":..., "user_id":..., "device_id":...,
//     "time":<ms>, "event_properties":{...}, "user_properties":{...},
//     "session_id":<ms>, "insert_id":"<uuid>", "platform":..., "os_name":...,
//     "os_version":..., "device_model":..., "app_version":..., "ip":"$remote"}, ...],
//    "options":{"min_id_length":<n>}}
//
// Each event carries the user properties set when it is logged, the moment
// it happened, its session (the start of the caller's session in ms) and an
// insert_id made once, kept in the outbox across retries and runs, so that
// the service counts it once; the caller may give all three (EventOptions).
// The device facts come from AnalyticsPlatform. "ip" asks the service to
// take the request's address, unless the tracking options disable it.
// "options" is sent only when an id in the batch is shorter than the
// service's minimum of 5 characters. Revenue goes in the service's revenue
// fields (price, quantity, revenue, productId, revenueType).
//
// Events go through the client's DeliveryWorker (outbox, batches of up to
// 2,000 events and 1 MB to /2/httpapi or 20 MB to /batch, flush after 30
// events or 30 s); logged before Init, they wait for it. A 429 without a
// Retry-After waits 30 s, as the service asks. The API key is never logged
// or stored. Main thread only.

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

// What a caller may fix about one event; what is left out the client
// makes when the event is logged.
struct AmplitudeEventOptions {
    std::optional<std::string> insertId{};
    std::optional<std::int64_t> timeMilliseconds{};  // since 1970
    std::optional<std::int64_t> sessionId{};         // the session's start in ms; -1: none
};

class AmplitudeClient {
public:
    using TrackingOptions = std::vector<std::pair<std::string, bool>>;
    // The service's own limit of events per request.
    static constexpr std::size_t kMaxEventsPerRequest = 2000;
    // Bodies the service takes at /2/httpapi and at /batch.
    static constexpr std::size_t kMaxBodyBytes = 1'000'000;
    static constexpr std::size_t kMaxBatchBodyBytes = 20'000'000;
    // Ids shorter than this are refused unless the request says otherwise.
    static constexpr std::size_t kMinIdLength = 5;

    using EventOptions = AmplitudeEventOptions;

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

    void LogEvent(std::string_view eventType, const AnalyticsDictionary& eventProperties, EventOptions options = {});
    void LogRevenue(std::string_view productId, int quantity, float price);
    // Uploads now what waits.
    void UploadEvents() { m_channel.Flush(); }

    [[nodiscard]] const VendorChannel& channel() const { return m_channel; }

private:
    [[nodiscard]] Engine::Json Event(std::string_view eventType, Engine::Json eventProperties,
                                     const EventOptions& options, const std::string& insertId) const;
    [[nodiscard]] bool IsDisabled(std::string_view option) const;

    bool m_logging = false;
    std::optional<std::string> m_userId;
    TrackingOptions m_trackingOptions;
    AnalyticsDictionary m_userProperties;
    std::int64_t m_sessionId = -1;
    VendorChannel m_channel;
};

}  // namespace QModules::Analytics::Vendors
