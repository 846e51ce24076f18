#pragma once

#include <algorithm>
#include <string_view>

namespace QModules::EventsManager::detail {

// True for an empty text or one made only of ASCII white space.
[[nodiscard]] inline bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace QModules::EventsManager::detail
