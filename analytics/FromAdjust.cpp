#include "analytics/FromAdjust.h"

#include "analytics/detail/StoredJson.h"

#include "analytics/NetworkNameSimplifier.h"

namespace QModules::Analytics {

void FromAdjust::UpdateWithAdjustAttribution(const AdjustAttribution& attribution) {
    adid = attribution.adid;
    network = attribution.network;
    adgroup = attribution.adgroup;
    campaign = attribution.campaign;
    creative = attribution.creative;
    clickLabel = attribution.clickLabel;
    trackerName = attribution.trackerName;
    trackerToken = attribution.trackerToken;
    costType = attribution.costType;
    costCurrency = attribution.costCurrency;
    // The flag is kept apart from the amount because a missing cost and a real cost of 0 both
    // leave 0.0 in costAmount.
    m_haveCost = attribution.costAmount.has_value();
    costAmount = attribution.costAmount.value_or(0.0);
}

void FromAdjust::Populate(AnalyticsDictionary& dictionary) const {
    dictionary.Add(GetName("adid"), adid);
    dictionary.Add(GetName("network"), network);
    dictionary.Add(GetName("adgroup"), adgroup);
    dictionary.Add(GetName("campaign"), campaign);
    dictionary.Add(GetName("creative"), creative);
    dictionary.Add(GetName("clickLabel"), clickLabel);
    dictionary.Add(GetName("trackerName"), trackerName);
    dictionary.Add(GetName("trackerToken"), trackerToken);
    // Cost type and currency are copied even from an attribution without an amount, but none of
    // the three cost keys goes out then.
    if (!m_haveCost) return;
    dictionary.Add(GetName("costType"), costType);
    dictionary.Add(GetName("costAmount"), costAmount);
    dictionary.Add(GetName("costCurrency"), costCurrency);
}

// The ad group goes out twice, as "af_siteid" and "adset", and "Instagram Installs" becomes the
// media source "Facebook Ads". These keys carry no suffix, so two records would write to the same
// names.
void FromAdjust::PopulateSimulatedAppsFlyerConversionData(AnalyticsDictionary& dictionary) const {
    dictionary.Add("media_source", NetworkNameSimplifier::Simplify(network));
    dictionary.Add("campaign", campaign);
    dictionary.Add("af_siteid", adgroup);
    dictionary.Add("adset", adgroup);
    dictionary.Add("af_ad", creative);
}

std::string FromAdjust::GetName(std::string_view parameter) const {
    std::string name = "adjust_";
    name.append(parameter).append("_").append(m_suffix);
    return name;
}

Engine::Json FromAdjust::ToJson() const {
    Engine::Json json = Engine::Json::object();
    json["adid"] = adid;
    json["network"] = network;
    json["adgroup"] = adgroup;
    json["campaign"] = campaign;
    json["creative"] = creative;
    json["clickLabel"] = clickLabel;
    json["trackerName"] = trackerName;
    json["trackerToken"] = trackerToken;
    json["costType"] = costType;
    json["costAmount"] = costAmount;
    json["costCurrency"] = costCurrency;
    json["m_suffix"] = m_suffix;
    json["m_haveCost"] = m_haveCost;
    return json;
}

void FromAdjust::Read(Engine::JsonReader& reader) {
    detail::ReadIdentifier(reader, "adid", adid);
    reader.Read("network", network);
    reader.Read("adgroup", adgroup);
    reader.Read("campaign", campaign);
    reader.Read("creative", creative);
    reader.Read("clickLabel", clickLabel);
    reader.Read("trackerName", trackerName);
    detail::ReadIdentifier(reader, "trackerToken", trackerToken);
    reader.Read("costType", costType);
    reader.Read("costAmount", costAmount);
    reader.Read("costCurrency", costCurrency);
    reader.Read("m_suffix", m_suffix);
    reader.Read("m_haveCost", m_haveCost);
}

}  // namespace QModules::Analytics
