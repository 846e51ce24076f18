/*
 * Decides from the system version and the host's status whether tracking is allowed and whether
 * the user still has to be asked. Both values are read afresh on each call, so an answer given
 * later counts at once.
 */
#include "consent/IDFA.h"

namespace QModules::UserConsent {

bool IDFA::isTrackingAllowed() const {
    // Only the major number counts here: 14.2 already goes by the authorization status, although
    // the request below asks nothing before 14.5.
    if (IosDevice::systemVersion().major < m_thresholdMajor) return IosDevice::advertisingTrackingEnabled();
    return m_host.GetTrackingAuthorizationStatus() == TrackingAuthorizationStatus::AUTHORIZED;
}

Engine::Task<void> IDFA::RequestTrackingAuthorizationAsync() {
    const std::optional<std::string> identifier = IosDevice::advertisingIdentifier();
    if (identifier && IsValid(*identifier)) return Engine::CompletedTask();
    if (IosDevice::systemVersion() < m_thresholdVersion) return Engine::CompletedTask();
    if (m_host.GetTrackingAuthorizationStatus() != TrackingAuthorizationStatus::NOT_DETERMINED) {
        return Engine::CompletedTask();
    }
    // Set before the host is called, because the host may reply before its call returns. The reply
    // holds its own copy of the source and does not touch this object.
    m_trackingAuthorizationRequest = {};
    m_host.RequestTrackingAuthorization([request = m_trackingAuthorizationRequest]() mutable {
        request.TrySetResult();
    });
    return m_trackingAuthorizationRequest.task();
}

Engine::Task<std::string> IDFA::GetInternal() {
    return Engine::FromResult(IosDevice::advertisingIdentifier().value_or(std::string(INVALID)));
}

}  // namespace QModules::UserConsent
