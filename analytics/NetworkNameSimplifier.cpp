/*
 * Translates Adjust network names through a fixed table, several of them sharing one result; a
 * name that is not listed passes through as it came.
 */
#include "analytics/NetworkNameSimplifier.h"

#include <array>
#include <utility>

namespace QModules::Analytics {

namespace {

// The size is part of the type: adding a pair means raising 15 too, or the table does not compile.
// The views point at string literals, which live as long as the program.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kSimplified{{
    {"Google Ads ACI", "googleadwords_int"},
    {"Google Ads ACE", "googleadwords_int"},
    {"Google Ads Pre-registration", "googleadwords_int"},
    {"Google Ads Shopping", "googleadwords_int"},
    {"Google Ads Search", "googleadwords_int"},
    {"Google Ads Display", "googleadwords_int"},
    {"Google Ads Video", "googleadwords_int"},
    {"Facebook Installs", "Facebook Ads"},
    {"Off-Facebook Installs", "Facebook Ads"},
    {"Instagram Installs", "Facebook Ads"},
    {"Facebook Messenger Installs", "Facebook Ads"},
    {"Snapchat Audience Network", "snapchat_int"},
    {"Snapchat Installs", "snapchat_int"},
    {"Twitter Installs", "Twitter"},
    {"Twitter Audience Platform", "Twitter"},
}};

}  // namespace

std::string NetworkNameSimplifier::Simplify(std::string_view network) {
    for (const auto& [adjustName, simplified] : kSimplified) {
        if (adjustName == network) return std::string(simplified);
    }
    return std::string(network);
}

}  // namespace QModules::Analytics
