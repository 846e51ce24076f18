#pragma once
// The checks a bus makes before it sends, each reporting a refused send with
// its warning. Shared by the buses so that all of them word it alike; inline
// because they sit on the path of every send.

#include <string_view>

#include "events/IEvent.h"
#include "events/EventsManagerDebug.h"
#include "events/detail/IsBlank.h"

namespace QModules::EventsManager::detail {

// Warns "Can't send null events" when `event` is missing.
[[nodiscard]] inline bool IsValidEvent(const IEvent* event) {
    if (event) [[likely]] return true;
    EventsManagerDebug::LogWarning("Can't send null events");
    return false;
}

// Warns "The event name can't be null or empty" when `name` is empty or white space.
[[nodiscard]] inline bool IsValidName(std::string_view name) {
    if (!IsBlank(name)) [[likely]] return true;
    EventsManagerDebug::LogWarning("The event name can't be null or empty");
    return false;
}

}  // namespace QModules::EventsManager::detail
