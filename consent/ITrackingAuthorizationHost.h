#pragma once
// ITrackingAuthorizationHost: the host application's side of the iOS
// tracking-authorization request, which the IDFA source asks: the current
// status and a request that shows the system's question and calls `reply`
// once the user has answered (possibly later, from the host). Main thread.

#include <cstdint>
#include <functional>

namespace QModules::UserConsent {

enum class TrackingAuthorizationStatus : std::int32_t {
    NOT_DETERMINED = 0,
    RESTRICTED = 1,
    DENIED = 2,
    AUTHORIZED = 3,
};

class ITrackingAuthorizationHost {
public:
    virtual ~ITrackingAuthorizationHost() = default;
    [[nodiscard]] virtual TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const = 0;
    virtual void RequestTrackingAuthorization(std::function<void()> reply) = 0;
};

}  // namespace QModules::UserConsent
