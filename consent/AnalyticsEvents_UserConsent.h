#pragma once
// The names of the consent tracker's events.

#include <string_view>

namespace QModules::UserConsent::AnalyticsEvents_UserConsent {

inline constexpr std::string_view POPUP_SCREEN_SHOWN = "POPUP_SCREEN_SHOWN";
inline constexpr std::string_view POPUP_SCREEN_CLICKED = "POPUP_SCREEN_CLICKED";

}  // namespace QModules::UserConsent::AnalyticsEvents_UserConsent
