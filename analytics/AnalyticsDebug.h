#pragma once
// The analytics module's logger: every message carries HEADER, except
// exceptions, which are written unchanged. A level is compiled out at the call
// site when its build switch (LOG, WARNING, ERROR, EXCEPTION below) is not
// defined: the build writes them into AnalyticsSwitches.h.

#include <string_view>

#include "analytics/AnalyticsSwitches.h"
#include "engine/core/Log.h"

namespace QModules::Analytics {

namespace detail {
#ifdef ANALYTICS_LOG
inline constexpr bool kAnalyticsLog = true;
#else
inline constexpr bool kAnalyticsLog = false;
#endif
#ifdef ANALYTICS_WARNING
inline constexpr bool kAnalyticsWarning = true;
#else
inline constexpr bool kAnalyticsWarning = false;
#endif
#ifdef ANALYTICS_ERROR
inline constexpr bool kAnalyticsError = true;
#else
inline constexpr bool kAnalyticsError = false;
#endif
#ifdef ANALYTICS_EXCEPTION
inline constexpr bool kAnalyticsException = true;
#else
inline constexpr bool kAnalyticsException = false;
#endif
}  // namespace detail

// Log, LogFormat, LogWarning, LogWarningFormat, LogError, LogErrorFormat and
// LogException come from Engine::ModuleLogger, each with an optional context.
class AnalyticsDebug final : public Engine::ModuleLogger<AnalyticsDebug> {
public:
    AnalyticsDebug() = delete;

    static constexpr std::string_view LOG = "ANALYTICS_LOG";
    static constexpr std::string_view WARNING = "ANALYTICS_WARNING";
    static constexpr std::string_view ERROR = "ANALYTICS_ERROR";
    static constexpr std::string_view EXCEPTION = "ANALYTICS_EXCEPTION";
    static constexpr std::string_view HEADER = "<color=#00B6FF>[Analytics Module] </color>";

    static constexpr bool kLogEnabled = detail::kAnalyticsLog;
    static constexpr bool kWarningEnabled = detail::kAnalyticsWarning;
    static constexpr bool kErrorEnabled = detail::kAnalyticsError;
    static constexpr bool kExceptionEnabled = detail::kAnalyticsException;
};

}  // namespace QModules::Analytics
