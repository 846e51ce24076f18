#pragma once
// GAID: the advertising identifier as the platform's advertising-identifier
// client reports it. The client is asked once, when the source is made (at
// the consent module's start), and the answer is kept for the whole run.
// A client that fails leaves the all-zero identifier with tracking allowed.

#include <string>

#include "consent/AAdvertisingIdentifier.h"
#include "consent/IAdvertisingIdClient.h"

namespace QModules::UserConsent {

class GAID final : public AAdvertisingIdentifier {
public:
    // Asks `client` at once and blocks until it answers; the client is not
    // kept.
    explicit GAID(IAdvertisingIdClient& client);

    [[nodiscard]] bool isTrackingAllowed() const override { return !_isLimitAdTrackingEnabled; }
    // This platform asks for no permission: completes at once.
    [[nodiscard]] Engine::Task<void> RequestTrackingAuthorizationAsync() override { return Engine::CompletedTask(); }

protected:
    [[nodiscard]] Engine::Task<std::string> GetInternal() override { return Engine::FromResult(_advertisingId); }

private:
    std::string _advertisingId;
    bool _isLimitAdTrackingEnabled = false;
};

}  // namespace QModules::UserConsent
