#pragma once
// The outside service an event is handed to. Stored as its integer value.

#include <cstdint>
#include <string>

namespace QModules::Analytics {

enum class ETrackingEndpoint : std::int32_t {
    AMPLITUDE = 0,  // the only endpoint that receives user data and install parameters
    // 1 is not used.
    FIREBASE = 2,
    ADJUST = 3,
};

// The enumeration name ("AMPLITUDE"); a value without a name (read from a
// store) gives its number as text.
[[nodiscard]] std::string ToString(ETrackingEndpoint endPoint);

}  // namespace QModules::Analytics
