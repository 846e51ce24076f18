#pragma once
// FacebookClient: a small stand-in for the Facebook SDK that really delivers.
// Init reports the application's activation, when automatic app-event
// logging is on, by posting to the configured URL on a worker thread:
//
//   {"app_id":..., "client_token":..., "event":"activate_app",
//    "advertiser_id_collection":true, "locale":"en_US",
//    "sdk_options":{"cookie":true, ...}, "created_at":<ms>}
//
// The app id and the client token are never logged. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "analytics/vendors/DeliveryOptions.h"
#include "analytics/vendors/VendorChannel.h"

namespace QModules::Analytics::Vendors {

struct FacebookInitOptions {
    std::string appId;
    std::optional<std::string> clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::string javascriptSDKLocale = "en_US";
    // Called once Init has run; may be empty.
    std::function<void()> onInitComplete;
};

class FacebookClient {
public:
    explicit FacebookClient(DeliveryOptions options);

    void autoLogAppEventsEnabled(bool enabled) { m_autoLogAppEvents = enabled; }
    // Reported with the activation: whether the service may collect the
    // advertiser identifier.
    void advertiserIDCollectionEnabled(bool enabled) { m_advertiserIdCollection = enabled; }

    [[nodiscard]] bool IsInitialized() const { return m_channel.isOpen(); }
    // Once; later calls are ignored.
    void Init(const FacebookInitOptions& options);

private:
    bool m_autoLogAppEvents = false;
    bool m_advertiserIdCollection = false;
    VendorChannel m_channel;
};

}  // namespace QModules::Analytics::Vendors
