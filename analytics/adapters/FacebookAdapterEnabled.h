#pragma once
// FacebookAdapterEnabled: the Facebook SDK's start through the substitute
// client, which delivers to the settings' delivery.facebookUrl (only logs
// when it is empty). The settings are borrowed and must outlive the adapter.

#include <memory>

#include "analytics/AnalyticsModuleSettings.h"
#include "analytics/adapters/IFacebookAdapter.h"
#include "analytics/vendors/FacebookClient.h"

namespace QModules::Analytics {

class FacebookAdapterEnabled final : public IFacebookAdapter {
public:
    explicit FacebookAdapterEnabled(const AnalyticsModuleSettings& settings);

    void Initialize() override;
    void SetCollectAdvertiserID(bool collect) override;

private:
    const AnalyticsModuleSettings& m_settings;
    std::unique_ptr<Vendors::FacebookClient> m_facebook;
};

}  // namespace QModules::Analytics
