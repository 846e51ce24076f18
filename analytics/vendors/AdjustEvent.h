#pragma once
// The records handed to the Adjust client to track: an event and an ad
// revenue.

#include <string>
#include <utility>
#include <vector>

namespace QModules::Analytics::Vendors {

struct AdjustEvent {
    explicit AdjustEvent(std::string token) : eventToken(std::move(token)) {}

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }

    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> callbackParameters;  // in the order added
    // Not sent: the client stores the event once under it, however often it
    // is tracked (a queue replayed after a kill). Empty: none.
    std::string deduplicationId;
};

struct AdjustAdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
};

}  // namespace QModules::Analytics::Vendors
