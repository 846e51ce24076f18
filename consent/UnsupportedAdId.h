#pragma once
// UnsupportedAdId: the source on platforms without an advertising
// identifier (a desktop): the all-zero identifier, tracking not allowed, and
// no permission to ask for.

#include "consent/AAdvertisingIdentifier.h"

namespace QModules::UserConsent {

class UnsupportedAdId final : public AAdvertisingIdentifier {
public:
    UnsupportedAdId() = default;

    [[nodiscard]] bool isTrackingAllowed() const override { return false; }
    [[nodiscard]] Engine::Task<void> RequestTrackingAuthorizationAsync() override { return Engine::CompletedTask(); }

protected:
    [[nodiscard]] Engine::Task<std::string> GetInternal() override { return Engine::FromResult(std::string(INVALID)); }
};

}  // namespace QModules::UserConsent
