#pragma once
// AAdvertisingIdentifier: a source of the device's advertising identifier and
// of whether ad tracking is allowed.
//
// A valid identifier is cached in the settings store under CACHE_KEY and,
// once there, returned on every later run without asking the source, even
// when the device's identifier has changed since. Main thread only; the
// tasks resume on the main thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"

namespace QModules::UserConsent {

class AAdvertisingIdentifier {
public:
    // Reported when no identifier is available.
    static constexpr std::string_view INVALID = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view CACHE_KEY = "CACHED ADVERTISING IDENTIFIER";
    // A cached text longer than this is no identifier: it is rejected like
    // any bad stored record (Engine::SettingsStore::Reject).
    static constexpr std::size_t kMaxLength = 64;

    virtual ~AAdvertisingIdentifier() = default;
    AAdvertisingIdentifier(const AAdvertisingIdentifier&) = delete;
    AAdvertisingIdentifier& operator=(const AAdvertisingIdentifier&) = delete;

    [[nodiscard]] virtual bool isTrackingAllowed() const = 0;
    // Asks the user for tracking permission where the platform wants that.
    [[nodiscard]] virtual Engine::Task<void> RequestTrackingAuthorizationAsync() = 0;

    // The cached identifier when it is valid; otherwise the source's answer,
    // which is then cached (also when it is not valid, which makes the next
    // run ask the source again).
    [[nodiscard]] Engine::Task<std::string> GetAsync();

    // Not empty, not only blanks, not INVALID and at most kMaxLength long.
    [[nodiscard]] static bool IsValid(std::string_view value);

protected:
    AAdvertisingIdentifier() = default;

    [[nodiscard]] virtual Engine::Task<std::string> GetInternal() = 0;
};

}  // namespace QModules::UserConsent
