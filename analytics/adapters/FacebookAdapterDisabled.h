#pragma once
// FacebookAdapterDisabled: Facebook switched off; only its start is logged.

#include "analytics/adapters/IFacebookAdapter.h"

namespace QModules::Analytics {

class FacebookAdapterDisabled final : public IFacebookAdapter {
public:
    void Initialize() override;
    void SetCollectAdvertiserID(bool /*collect*/) override {}
};

}  // namespace QModules::Analytics
