#pragma once
// AmplitudeAdapterDisabled: Amplitude switched off; only its start is logged.

#include "analytics/adapters/IAmplitudeAdapter.h"

namespace QModules::Analytics {

class AmplitudeAdapterDisabled final : public IAmplitudeAdapter {
public:
    void Initialize() override;
    void TrackEvent(std::string_view /*eventName*/, const AnalyticsDictionary& /*eventData*/,
                    const AnalyticsDictionary& /*userData*/, const EventStamp& /*stamp*/) override {}
    void UploadEvents() override {}
    void TrackRevenue(std::string_view /*itemId*/, int /*quantity*/, float /*priceInUSD*/) override {}
    [[nodiscard]] DeliveryProgress delivery() const override { return {}; }
};

}  // namespace QModules::Analytics
