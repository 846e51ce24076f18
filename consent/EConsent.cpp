/*
 * Gives a consent choice its text form, which PersonalizedAds lower-cases for its click event.
 */
#include "consent/EConsent.h"

#include <fmt/format.h>

namespace QModules::UserConsent {

std::string ToString(EConsent consent) {
    switch (consent) {
        case EConsent::DENY:
            return "DENY";
        case EConsent::ACCEPT:
            return "ACCEPT";
        case EConsent::CANCEL:
            return "CANCEL";
    }
    // Reached only by a number cast to EConsent without an enumerator: 7 gives "7".
    return fmt::format("{}", static_cast<std::int32_t>(consent));
}

}  // namespace QModules::UserConsent
