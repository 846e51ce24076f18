#pragma once
// InstallParameters: where this install came from, from the Adjust
// attribution: the first attribution ever received (keys ending in _init)
// and the latest one (_act), plus the conversion data of an earlier
// integration. Stored under "Analytics_InstallParameters".
//
// Events wait until the parameters can be sent: once an attribution has been
// received (in this run or an earlier one), or once the wait has timed out in
// this run. A time-out is not stored, so the next run waits again.
//
// Main thread only; waitUntilCanBeSent() continues on the main thread.

#include <string_view>

#include "analytics/AUserData.h"
#include "analytics/AdjustAttribution.h"
#include "analytics/AppsFlyerConversionData.h"
#include "analytics/FromAdjust.h"
#include "engine/tasks/Task.h"

namespace QModules::Analytics {

class InstallParameters final : public AUserData {
public:
    static constexpr std::string_view kStoreKey = "Analytics_InstallParameters";

    // Empty attributions; the conversion data read from its key now.
    void InitializeUserData() override;
    [[nodiscard]] bool IsValid() const override { return true; }
    // Nothing until an attribution has been received; then the _init and _act
    // keys, and the conversion data, or keys derived from the first
    // attribution when there is none.
    void Populate(AnalyticsDictionary& dictionary) const override;

    // Lets events go without an attribution, for this run.
    void Timeout();
    // The first call fills _init and lets events go; every call fills _act.
    // Saves the record.
    void UpdateWithAdjustAttribution(const AdjustAttribution& attribution);

    [[nodiscard]] bool haveBeenReceived() const { return m_haveBeenReceived; }
    [[nodiscard]] bool canBeSent() const { return m_haveBeenReceived || m_canBeSentCompletion.task().IsCompleted(); }
    [[nodiscard]] Engine::Task<void> waitUntilCanBeSent() const { return m_canBeSentCompletion.task(); }

    [[nodiscard]] const FromAdjust& adjustInit() const { return m_adjustInit; }
    [[nodiscard]] const FromAdjust& adjustAct() const { return m_adjustAct; }
    [[nodiscard]] const AppsFlyerConversionData& appsFlyerConversionData() const { return m_appsFlyerConversionData; }

protected:
    void WriteFields(Engine::Json& json) const override;
    void ReadFields(Engine::JsonReader& reader) override;
    // A stored record that has received an attribution can be sent at once.
    void OnAfterRead() override;

private:
    void CompleteCanBeSent();

    FromAdjust m_adjustInit{"init"};
    FromAdjust m_adjustAct{"act"};
    AppsFlyerConversionData m_appsFlyerConversionData;
    bool m_haveBeenReceived = false;
    Engine::TaskCompletionSource<void> m_canBeSentCompletion;  // not stored
};

}  // namespace QModules::Analytics
