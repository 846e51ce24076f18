#pragma once
// The consent module's logger: every message carries HEADER, except
// exceptions, which are written unchanged. A level is compiled out at the call
// site when its build switch (LOG, WARNING, ERROR, EXCEPTION below) is not
// defined: the build writes them into UserConsentSwitches.h.

#include <string_view>

#include "consent/UserConsentSwitches.h"
#include "engine/core/Log.h"

namespace QModules::UserConsent {

namespace detail {
#ifdef USER_CONSENT_LOG
inline constexpr bool kUserConsentLog = true;
#else
inline constexpr bool kUserConsentLog = false;
#endif
#ifdef USER_CONSENT_WARNING
inline constexpr bool kUserConsentWarning = true;
#else
inline constexpr bool kUserConsentWarning = false;
#endif
#ifdef USER_CONSENT_ERROR
inline constexpr bool kUserConsentError = true;
#else
inline constexpr bool kUserConsentError = false;
#endif
#ifdef USER_CONSENT_EXCEPTION
inline constexpr bool kUserConsentException = true;
#else
inline constexpr bool kUserConsentException = false;
#endif
}  // namespace detail

// Log, LogFormat, LogWarning, LogWarningFormat, LogError, LogErrorFormat and
// LogException come from Engine::ModuleLogger, each with an optional context.
class UserConsentDebug final : public Engine::ModuleLogger<UserConsentDebug> {
public:
    UserConsentDebug() = delete;

    static constexpr std::string_view LOG = "USER_CONSENT_LOG";
    static constexpr std::string_view WARNING = "USER_CONSENT_WARNING";
    static constexpr std::string_view ERROR = "USER_CONSENT_ERROR";
    static constexpr std::string_view EXCEPTION = "USER_CONSENT_EXCEPTION";
    static constexpr std::string_view HEADER = "<color=#DB8C83>[User Consent] </color>";

    static constexpr bool kLogEnabled = detail::kUserConsentLog;
    static constexpr bool kWarningEnabled = detail::kUserConsentWarning;
    static constexpr bool kErrorEnabled = detail::kUserConsentError;
    static constexpr bool kExceptionEnabled = detail::kUserConsentException;
};

}  // namespace QModules::UserConsent
