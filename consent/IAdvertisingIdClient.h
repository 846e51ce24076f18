#pragma once
// IAdvertisingIdClient: the device platform's advertising-identifier service,
// as the GAID source asks it: one blocking query for the identifier and the
// user's limit-ad-tracking setting.

#include <string>

namespace QModules::UserConsent {

struct AdvertisingIdInfo {
    std::string id;
    bool isLimitAdTrackingEnabled = false;
};

class IAdvertisingIdClient {
public:
    virtual ~IAdvertisingIdClient() = default;

    // Called once, on the main thread, when the consent module starts; it
    // blocks until the platform answers. Throws (any std::exception) when
    // the platform cannot answer.
    [[nodiscard]] virtual AdvertisingIdInfo GetAdvertisingIdInfo() = 0;
};

}  // namespace QModules::UserConsent
