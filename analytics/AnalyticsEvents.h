/*
 * Defines compile-time event names whose text equals their identifiers, so code that reports or
 * compares them shares one spelling instead of repeating literals.
 */
#pragma once
// The names of the session tracker's events.

#include <string_view>

namespace QModules::Analytics::AnalyticsEvents {

inline constexpr std::string_view LAUNCH_FIRST_TIME = "LAUNCH_FIRST_TIME";
inline constexpr std::string_view LAUNCH_SESSION_STARTED = "LAUNCH_SESSION_STARTED";
inline constexpr std::string_view LAUNCH_SESSION_COMPLETED = "LAUNCH_SESSION_COMPLETED";
inline constexpr std::string_view INSTALL_PARAMETERS_RECEIVED = "INSTALL_PARAMETERS_RECEIVED";

}  // namespace QModules::Analytics::AnalyticsEvents
