#pragma once
// AdjustConfig: what the Adjust client is started with.

#include <cstdint>
#include <functional>
#include <string>

#include "analytics/AdjustAttribution.h"

namespace QModules::Analytics::Vendors {

enum class AdjustEnvironment : std::int32_t {
    Sandbox = 0,
    Production = 1,
};

enum class AdjustLogLevel : std::int32_t {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7,  // silent, when the configuration allows it; else as Assert
};

struct AdjustConfig {
    std::string appToken;
    // The dashboard's S2S security token, sent as "Authorization: Bearer";
    // empty sends none. Never logged or stored.
    std::string authorizationToken{};
    // The device's advertising identifier (IDFA or GAID); empty or all
    // zeros when there is none.
    std::string advertisingId{};
    AdjustEnvironment environment = AdjustEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    // Kept as the configuration gives them; the server-to-server form has no
    // such parameters, so they are not sent.
    std::string urlStrategy;
    bool needsCost = false;
    // Called on the main thread (through the client's receiving component)
    // with the deferred deep link the service reports, at most once.
    std::function<void(const std::string& deeplinkUrl)> deferredDeeplinkDelegate;
    // Called with an attribution that differs from the last one reported on
    // this device (in this run or an earlier one): on the client's thread in
    // remote mode, during Start on the main thread in local mode.
    std::function<void(const AdjustAttribution& attribution)> attributionChangedDelegate;
};

}  // namespace QModules::Analytics::Vendors
