/*
 * Gives each key one compile-time spelling, shared by the code that writes a value and the code
 * that looks it up. The declaration order has no effect on its own and nothing here enforces it,
 * so code that adds the values has to keep to it itself.
 */
#pragma once
// The user-data keys of the session tracker's record, in the order they are
// added to every event.

#include <string_view>

namespace QModules::Analytics::UserData_AnalyticsModule {

inline constexpr std::string_view APP = "app";
inline constexpr std::string_view UUID = "uuid";
inline constexpr std::string_view IDFA_GAID = "idfa_gaid";
inline constexpr std::string_view COHORT_DAY = "cohort_day";
inline constexpr std::string_view COHORT_DAY_NUMBER = "cohort_day_number";
inline constexpr std::string_view COHORT_YEAR_NUMBER = "cohort_year_number";
inline constexpr std::string_view COHORT_WEEKDAY = "cohort_weekday";
inline constexpr std::string_view COHORT_WEEK_NUMBER = "cohort_week_number";
inline constexpr std::string_view START_VERSION = "start_version";
// Changing a literal changes the key itself: values already kept under the old text are not found
// under the new one.
inline constexpr std::string_view DEVICE_TYPE = "device_type";
inline constexpr std::string_view APP_VERSION = "app_version";
inline constexpr std::string_view SESSION = "session";
inline constexpr std::string_view DAYS_AFTER_INSTALL = "days_after_install";
// Ends with the whole text of DAYS_AFTER_INSTALL, so compare complete keys, not substrings or
// endings.
inline constexpr std::string_view ACTIVE_DAYS_AFTER_INSTALL = "active_days_after_install";
inline constexpr std::string_view TIME_SPENT_IN_GAME = "time_spent_in_game";
inline constexpr std::string_view INSTALL_PARAMETERS_UPDATED = "install_parameters_updated";
inline constexpr std::string_view ANALYTICS_MODULE_VERSION = "analytics_module_version";

// The value sent under ANALYTICS_MODULE_VERSION.
inline constexpr std::string_view kAnalyticsModuleVersion = "2.7.7";

}  // namespace QModules::Analytics::UserData_AnalyticsModule
