/*
 * Drives the Facebook client that the constructor builds from the settings' delivery options; both
 * calls forward to that one client, which lives as long as the adapter.
 */
#include "analytics/adapters/FacebookAdapterEnabled.h"

#include "analytics/AnalyticsDebug.h"

namespace QModules::Analytics {

FacebookAdapterEnabled::FacebookAdapterEnabled(const AnalyticsModuleSettings& settings)
    : m_settings(settings),
      m_facebook(std::make_unique<Vendors::FacebookClient>(settings.delivery.For(settings.delivery.facebookUrl))) {}

void FacebookAdapterEnabled::Initialize() {
    m_facebook->autoLogAppEventsEnabled(true);
    // A client that is already initialized keeps its configuration: a repeated call only sets the
    // auto-log switch again.
    if (m_facebook->IsInitialized()) return;
    AnalyticsDebug::Log("Initialize Facebook");
    m_facebook->Init({
        .appId = m_settings.facebookAppId,
        .clientToken = std::nullopt,
        .cookie = true,
        .logging = true,
        .status = true,
        .xfbml = false,
        .frictionlessRequests = true,
        .javascriptSDKLocale = "en_US",
        .onInitComplete = nullptr,
    });
}

void FacebookAdapterEnabled::SetCollectAdvertiserID(bool collect) {
    m_facebook->advertiserIDCollectionEnabled(collect);
}

}  // namespace QModules::Analytics
