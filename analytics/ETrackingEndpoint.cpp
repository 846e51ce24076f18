/*
 * Gives an endpoint's enumeration name as text; a value outside the switch, such as 1, falls
 * through to its decimal form, "1".
 */
#include "analytics/ETrackingEndpoint.h"

#include <fmt/format.h>

namespace QModules::Analytics {

std::string ToString(ETrackingEndpoint endPoint) {
    switch (endPoint) {
        case ETrackingEndpoint::AMPLITUDE:
            return "AMPLITUDE";
        case ETrackingEndpoint::FIREBASE:
            return "FIREBASE";
        case ETrackingEndpoint::ADJUST:
            return "ADJUST";
    }
    return fmt::format("{}", static_cast<std::int32_t>(endPoint));
}

}  // namespace QModules::Analytics
