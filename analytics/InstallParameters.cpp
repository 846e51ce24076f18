/*
 * Holds the first and the latest attribution side by side and opens the gate that waiting events
 * watch. An attribution, a time-out or a stored record that already has an attribution opens it.
 * The received flag is stored, while the gate itself lives only for this run.
 */
#include "analytics/InstallParameters.h"

namespace QModules::Analytics {

void InstallParameters::InitializeUserData() {
    m_adjustInit = FromAdjust("init");
    m_adjustAct = FromAdjust("act");
    m_appsFlyerConversionData = AppsFlyerConversionData::Load();
}

void InstallParameters::Populate(AnalyticsDictionary& dictionary) const {
    // After a time-out events may go out while this flag is still false; they then carry no
    // install keys.
    if (!m_haveBeenReceived) return;
    m_adjustInit.Populate(dictionary);
    m_adjustAct.Populate(dictionary);
    if (m_appsFlyerConversionData.exists) {
        m_appsFlyerConversionData.Populate(dictionary);
    } else {
        m_adjustInit.PopulateSimulatedAppsFlyerConversionData(dictionary);
    }
}

void InstallParameters::Timeout() { CompleteCanBeSent(); }

void InstallParameters::UpdateWithAdjustAttribution(const AdjustAttribution& attribution) {
    // Only the first attribution passes here: after A and then B, _init holds A and _act holds B.
    if (!m_haveBeenReceived) {
        m_adjustInit.UpdateWithAdjustAttribution(attribution);
        m_haveBeenReceived = true;
        CompleteCanBeSent();
    }
    m_adjustAct.UpdateWithAdjustAttribution(attribution);
    Save();
}

// Several paths lead here, for instance a time-out followed by a late attribution, so completing
// twice must be harmless; hence the Try form.
void InstallParameters::CompleteCanBeSent() { m_canBeSentCompletion.TrySetResult(); }

void InstallParameters::OnAfterRead() {
    if (m_haveBeenReceived) CompleteCanBeSent();
}

void InstallParameters::WriteFields(Engine::Json& json) const {
    json["m_adjustInit"] = m_adjustInit.ToJson();
    json["m_adjustAct"] = m_adjustAct.ToJson();
    json["m_appsFlyerConversionData"] = m_appsFlyerConversionData.ToJson();
    json["m_haveBeenReceived"] = m_haveBeenReceived;
}

void InstallParameters::ReadFields(Engine::JsonReader& reader) {
    reader.ReadObject("m_adjustInit", [this](Engine::JsonReader& r) { m_adjustInit.Read(r); });
    reader.ReadObject("m_adjustAct", [this](Engine::JsonReader& r) { m_adjustAct.Read(r); });
    reader.ReadObject("m_appsFlyerConversionData",
                      [this](Engine::JsonReader& r) { m_appsFlyerConversionData.Read(r); });
    reader.Read("m_haveBeenReceived", m_haveBeenReceived);
}

}  // namespace QModules::Analytics
