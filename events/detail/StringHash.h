#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace QModules::EventsManager::detail {

// Lets a table keyed by std::string be searched with a std::string_view
// without building a string (with std::equal_to<>).
struct StringHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace QModules::EventsManager::detail
