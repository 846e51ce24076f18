#pragma once
// The events module's logger: every message carries HEADER, except exceptions,
// which are written unchanged. A level is compiled out at the call site when its
// build switch (LOG, WARNING, ERROR, EXCEPTION below) is not defined: the build
// writes them into EventsManagerSwitches.h.

#include <string_view>

#include "engine/core/Log.h"
#include "events/EventsManagerSwitches.h"

namespace QModules::EventsManager {

namespace detail {
#ifdef EVENTS_MANAGER_LOG
inline constexpr bool kEventsManagerLog = true;
#else
inline constexpr bool kEventsManagerLog = false;
#endif
#ifdef EVENTS_MANAGER_WARNING
inline constexpr bool kEventsManagerWarning = true;
#else
inline constexpr bool kEventsManagerWarning = false;
#endif
#ifdef EVENTS_MANAGER_ERROR
inline constexpr bool kEventsManagerError = true;
#else
inline constexpr bool kEventsManagerError = false;
#endif
#ifdef EVENTS_MANAGER_EXCEPTION
inline constexpr bool kEventsManagerException = true;
#else
inline constexpr bool kEventsManagerException = false;
#endif
}  // namespace detail

// Log, LogFormat, LogWarning, LogWarningFormat, LogError, LogErrorFormat and
// LogException come from Engine::ModuleLogger, each with an optional context.
class EventsManagerDebug final : public Engine::ModuleLogger<EventsManagerDebug> {
public:
    EventsManagerDebug() = delete;

    static constexpr std::string_view PREFIX = "EVENTS_MANAGER";
    static constexpr std::string_view LOG = "EVENTS_MANAGER_LOG";
    static constexpr std::string_view WARNING = "EVENTS_MANAGER_WARNING";
    static constexpr std::string_view ERROR = "EVENTS_MANAGER_ERROR";
    static constexpr std::string_view EXCEPTION = "EVENTS_MANAGER_EXCEPTION";
    static constexpr std::string_view HEADER = "<color=#367FFE>[Events Manager] </color>";

    static constexpr bool kLogEnabled = detail::kEventsManagerLog;
    static constexpr bool kWarningEnabled = detail::kEventsManagerWarning;
    static constexpr bool kErrorEnabled = detail::kEventsManagerError;
    static constexpr bool kExceptionEnabled = detail::kEventsManagerException;
};

}  // namespace QModules::EventsManager
