#pragma once
// The Adjust progression events; the event name is the enumeration name.

#include <cstdint>
#include <optional>
#include <string_view>

namespace QModules::Analytics {

enum class EProgressionEvent : std::int32_t {
    D3PROGRESSION_TOP_5 = 3005,
    D3PROGRESSION_TOP_20 = 3020,
    D3PROGRESSION_TOP_50 = 3050,
};

// The enumeration name, e.g. "D3PROGRESSION_TOP_5"; "" for a value without one.
[[nodiscard]] std::string_view ToString(EProgressionEvent progressionEvent);
// The event whose name is exactly `name`, else none.
[[nodiscard]] std::optional<EProgressionEvent> ParseProgressionEvent(std::string_view name);

}  // namespace QModules::Analytics
