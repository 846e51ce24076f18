#pragma once
// SimulatedIosDevice: the iOS device of a device profile on this desktop.
// Its system version is the platform's (Engine::Platform::Current()), it
// has no identifier for advertisers of its own, and its user answers the
// tracking question with the status stored under kAnswerKey in the settings
// store (an integer of TrackingAuthorizationStatus; DENIED when absent), at
// once. Until asked, the status is NOT_DETERMINED. Main thread only.

#include <string_view>

#include "consent/ITrackingAuthorizationHost.h"
#include "consent/IosDevice.h"

namespace QModules::UserConsent {

class SimulatedIosDevice final : public IosDevice::IProvider, public ITrackingAuthorizationHost {
public:
    static constexpr std::string_view kAnswerKey = "DeviceProfile.TrackingAuthorization";

    [[nodiscard]] std::string systemVersion() const override;
    [[nodiscard]] bool advertisingTrackingEnabled() const override { return true; }
    [[nodiscard]] std::optional<std::string> advertisingIdentifier() const override { return std::nullopt; }

    [[nodiscard]] TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override { return m_status; }
    void RequestTrackingAuthorization(std::function<void()> reply) override;

private:
    TrackingAuthorizationStatus m_status = TrackingAuthorizationStatus::NOT_DETERMINED;
};

}  // namespace QModules::UserConsent
