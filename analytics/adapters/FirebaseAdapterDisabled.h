#pragma once
// FirebaseAdapterDisabled: Firebase switched off; an event sent to it is a
// configuration mistake and logged as a warning.

#include "analytics/adapters/IFirebaseAdapter.h"

namespace QModules::Analytics {

class FirebaseAdapterDisabled final : public IFirebaseAdapter {
public:
    void Initialize() override;
    void TrackEvent(std::string_view eventName, const AnalyticsDictionary& eventData) override;
};

}  // namespace QModules::Analytics
