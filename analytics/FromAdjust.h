#pragma once
// FromAdjust: one copy of an Adjust attribution inside the install
// parameters, with the suffix its analytics keys carry ("init" for the first
// attribution, "act" for the latest).

#include <string>
#include <string_view>

#include "analytics/AdjustAttribution.h"
#include "analytics/AnalyticsDictionary.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace QModules::Analytics {

class FromAdjust {
public:
    FromAdjust() = default;
    explicit FromAdjust(std::string suffix) : m_suffix(std::move(suffix)) {}

    std::string adid;
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    double costAmount = 0.0;  // 0 when the attribution carried no cost
    std::string costCurrency;

    [[nodiscard]] const std::string& suffix() const { return m_suffix; }
    [[nodiscard]] bool haveCost() const { return m_haveCost; }

    void UpdateWithAdjustAttribution(const AdjustAttribution& attribution);

    // The eight texts under GetName keys, then the three cost keys when the
    // attribution carried a cost.
    void Populate(AnalyticsDictionary& dictionary) const;
    // The keys of the earlier integration derived from this attribution:
    // "media_source", "campaign", "af_siteid", "adset", "af_ad".
    void PopulateSimulatedAppsFlyerConversionData(AnalyticsDictionary& dictionary) const;
    // "adjust_" + parameter + "_" + suffix, e.g. "adjust_network_init".
    [[nodiscard]] std::string GetName(std::string_view parameter) const;

    // Every member, in declaration order, m_suffix and m_haveCost last.
    [[nodiscard]] Engine::Json ToJson() const;
    void Read(Engine::JsonReader& reader);

private:
    std::string m_suffix;
    bool m_haveCost = false;
};

}  // namespace QModules::Analytics
