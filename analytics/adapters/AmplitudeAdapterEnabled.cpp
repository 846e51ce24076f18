#include "analytics/adapters/AmplitudeAdapterEnabled.h"

#include "analytics/AnalyticsDebug.h"

namespace QModules::Analytics {

// The delivery address is read here, so a later change to it does not reach the client; the flags
// and the API key are read in Initialize.
AmplitudeAdapterEnabled::AmplitudeAdapterEnabled(const AnalyticsModuleSettings& settings,
                                                 std::optional<std::string> customUserId)
    : m_settings(settings),
      m_customUserId(std::move(customUserId)),
      m_amplitude(std::make_unique<Vendors::AmplitudeClient>(settings.delivery.For(settings.delivery.amplitudeUrl))) {}

void AmplitudeAdapterEnabled::Initialize() {
    AnalyticsDebug::Log("Initialize Amplitude");
    m_amplitude->setLogging(m_settings.enableAmplitudeLogs);
    // The user id and the tracking options go in before Init: Init sends what
    // was reported before it, which must already carry them.
    if (m_customUserId && !m_customUserId->empty()) m_amplitude->SetUserId(*m_customUserId);
    // The settings say what to track and the options what to disable, so each flag is inverted:
    // trackCity true gives disableCity false.
    m_amplitude->SetTrackingOptions({
        {"disableCity", !m_settings.trackCity},
        {"disableIPAddress", !m_settings.trackIPAddress},
        {"disableIDFV", !m_settings.trackIDFV},
        {"disableIDFA", !m_settings.trackIDFA},
        {"disableCountry", !m_settings.trackCountry},
        {"disableCarrier", !m_settings.trackCarrier},
        {"disableADID", !m_settings.trackAdvertisingId},
    });
    m_amplitude->Init(m_settings.amplitudeApiKey);
}

void AmplitudeAdapterEnabled::TrackEvent(std::string_view eventName, const AnalyticsDictionary& eventData,
                                         const AnalyticsDictionary& userData, const EventStamp& stamp) {
    m_amplitude->ClearUserProperties();
    m_amplitude->SetUserProperties(userData);
    m_amplitude->LogEvent(eventName, eventData,
                          {.insertId = stamp.insertId,
                           .timeMilliseconds = ToUnixMilliseconds(stamp.reportedAt),
                           .sessionId = stamp.sessionId});
}

DeliveryProgress AmplitudeAdapterEnabled::delivery() const {
    return {m_amplitude->channel().sent(), m_amplitude->channel().stored()};
}

void AmplitudeAdapterEnabled::UploadEvents() { m_amplitude->UploadEvents(); }

void AmplitudeAdapterEnabled::TrackRevenue(std::string_view itemId, int quantity, float priceInUSD) {
    m_amplitude->LogRevenue(itemId, quantity, priceInUSD);
    AnalyticsDebug::LogFormat("TrackRevenue [{0}]:\nQuantity: {1}\nPrice in USD: {2}", itemId, quantity, priceInUSD);
}

}  // namespace QModules::Analytics
