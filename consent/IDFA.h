#pragma once
// IDFA: the iOS identifier for advertisers, read from IosDevice, with the
// tracking-authorization request of iOS 14.5 and later asked through the
// host (ITrackingAuthorizationHost).
//
// Tracking is allowed, below iOS 14, when the device's advertising tracking
// is enabled; from 14 on, when the authorization status is AUTHORIZED. The
// request asks the user only on 14.5 or later, while the status is not yet
// determined and the device has no valid identifier; otherwise it completes
// at once. Main thread only; the host is borrowed.

#include "consent/AAdvertisingIdentifier.h"
#include "consent/ITrackingAuthorizationHost.h"
#include "consent/IosDevice.h"
#include "engine/tasks/Task.h"

namespace QModules::UserConsent {

class IDFA final : public AAdvertisingIdentifier {
public:
    static constexpr int m_thresholdMajor = 14;
    static constexpr SystemVersion m_thresholdVersion{14, 5};

    explicit IDFA(ITrackingAuthorizationHost& host) : m_host(host) {}

    [[nodiscard]] bool isTrackingAllowed() const override;
    [[nodiscard]] Engine::Task<void> RequestTrackingAuthorizationAsync() override;

protected:
    // The device's identifier, or INVALID when it has none.
    [[nodiscard]] Engine::Task<std::string> GetInternal() override;

private:
    ITrackingAuthorizationHost& m_host;
    Engine::TaskCompletionSource<void> m_trackingAuthorizationRequest;
};

}  // namespace QModules::UserConsent
