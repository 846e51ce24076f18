#pragma once
// IFirebaseAdapter: the analytics module's way to Firebase. Main thread only.

#include <string_view>

#include "analytics/AnalyticsDictionary.h"

namespace QModules::Analytics {

class IFirebaseAdapter {
public:
    virtual ~IFirebaseAdapter() = default;
    virtual void Initialize() = 0;
    virtual void TrackEvent(std::string_view eventName, const AnalyticsDictionary& eventData) = 0;
};

}  // namespace QModules::Analytics
