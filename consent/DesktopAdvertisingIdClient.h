#pragma once
// DesktopAdvertisingIdClient: a desktop has no advertising identifier. It
// answers the way a phone does whose user has removed theirs: the all-zero
// identifier with ad tracking limited. That keeps the consent and analytics
// flows the same as on a device, reports tracking as not allowed, and sends
// nothing that could identify the machine.

#include "consent/IAdvertisingIdClient.h"

namespace QModules::UserConsent {

class DesktopAdvertisingIdClient final : public IAdvertisingIdClient {
public:
    [[nodiscard]] AdvertisingIdInfo GetAdvertisingIdInfo() override;
};

}  // namespace QModules::UserConsent
