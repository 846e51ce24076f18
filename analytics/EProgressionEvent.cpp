/*
 * Converts progression events to their names and back by searching one shared table, so both
 * directions agree. An enumerator missing from the table has no name and cannot be parsed.
 */
#include "analytics/EProgressionEvent.h"

#include <array>
#include <utility>

namespace QModules::Analytics {

namespace {

constexpr std::array<std::pair<EProgressionEvent, std::string_view>, 3> kNames{{
    {EProgressionEvent::D3PROGRESSION_TOP_5, "D3PROGRESSION_TOP_5"},
    {EProgressionEvent::D3PROGRESSION_TOP_20, "D3PROGRESSION_TOP_20"},
    {EProgressionEvent::D3PROGRESSION_TOP_50, "D3PROGRESSION_TOP_50"},
}};

}  // namespace

std::string_view ToString(EProgressionEvent progressionEvent) {
    for (const auto& [value, name] : kNames) {
        if (value == progressionEvent) return name;
    }
    // Empty for a value that is not in the table.
    return {};
}

// The match is exact, including case; other text gives none.
std::optional<EProgressionEvent> ParseProgressionEvent(std::string_view name) {
    for (const auto& [value, valueName] : kNames) {
        if (valueName == name) return value;
    }
    return std::nullopt;
}

}  // namespace QModules::Analytics
