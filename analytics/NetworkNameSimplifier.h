#pragma once
// NetworkNameSimplifier: Adjust network names in the form the earlier
// attribution integration used ("Instagram Installs" -> "Facebook Ads").

#include <string>
#include <string_view>

namespace QModules::Analytics {

class NetworkNameSimplifier {
public:
    NetworkNameSimplifier() = delete;

    // The mapped name for a known network (exact, case-sensitive match), else
    // `network` unchanged.
    [[nodiscard]] static std::string Simplify(std::string_view network);
};

}  // namespace QModules::Analytics
