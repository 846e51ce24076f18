#pragma once
// AdjustAttribution: where the Adjust service says this install came from, as
// its client delivers it. A text the service did not send is "".

#include <optional>
#include <string>

namespace QModules::Analytics {

struct AdjustAttribution {
    std::string adid;
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    std::optional<double> costAmount;  // none: the attribution carries no cost
    std::string costCurrency;
};

}  // namespace QModules::Analytics
