#pragma once
// AmplitudeAdapterEnabled: Amplitude through the substitute client, which
// delivers to the settings' delivery.amplitudeUrl (only logs when it is
// empty). The settings are borrowed and must outlive the adapter.

#include <memory>
#include <optional>
#include <string>

#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/adapters/IAmplitudeAdapter.h"
#include "analytics/vendors/AmplitudeClient.h"

namespace QModules::Analytics {

class AmplitudeAdapterEnabled final : public IAmplitudeAdapter {
public:
    // The client exists from here on, so that events reported before
    // Initialize wait in it instead of being lost.
    AmplitudeAdapterEnabled(const AnalyticsModuleSettings& settings, std::optional<std::string> customUserId);

    void Initialize() override;
    void TrackEvent(std::string_view eventName, const AnalyticsDictionary& eventData,
                    const AnalyticsDictionary& userData, const EventStamp& stamp) override;
    void UploadEvents() override;
    void TrackRevenue(std::string_view itemId, int quantity, float priceInUSD) override;
    [[nodiscard]] DeliveryProgress delivery() const override;

private:
    const AnalyticsModuleSettings& m_settings;
    std::optional<std::string> m_customUserId;
    std::unique_ptr<Vendors::AmplitudeClient> m_amplitude;
};

}  // namespace QModules::Analytics
