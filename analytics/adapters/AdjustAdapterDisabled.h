#pragma once
// AdjustAdapterDisabled: Adjust switched off. Initialize lets events go at
// once, since no attribution will come; nothing is sent.

#include "analytics/adapters/IAdjustAdapter.h"

namespace QModules::Analytics {

class AdjustAdapterDisabled final : public IAdjustAdapter {
public:
    void Initialize(InstallParameters& installParameters) override;
    void TrackEvent(std::string_view /*eventName*/, const AnalyticsDictionary& /*parameters*/,
                    const EventStamp& /*stamp*/) override {}
    void TrackAdRevenue(const Vendors::AdjustAdRevenue& /*adRevenue*/) override {}
    [[nodiscard]] DeliveryProgress delivery() const override { return {}; }

    // Never called: there is no service to report a deep link.
    [[nodiscard]] const DeeplinkCallback& DeferredDeeplinkReceived() const override {
        return m_onDeferredDeeplinkReceived;
    }
    void DeferredDeeplinkReceived(DeeplinkCallback callback) override {
        m_onDeferredDeeplinkReceived = std::move(callback);
    }

private:
    DeeplinkCallback m_onDeferredDeeplinkReceived;
};

}  // namespace QModules::Analytics
