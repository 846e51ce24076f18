#pragma once
// EConsent: the user's choice in a consent popup.

#include <cstdint>
#include <string>

namespace QModules::UserConsent {

enum class EConsent : std::int32_t {
    DENY = 0,
    ACCEPT = 1,
    CANCEL = 2,  // the popup was dismissed; the stored answer stays as it was
};

// The enumeration name ("ACCEPT"); a value without a name gives its number.
[[nodiscard]] std::string ToString(EConsent consent);

}  // namespace QModules::UserConsent
