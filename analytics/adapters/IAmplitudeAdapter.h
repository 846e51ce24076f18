#pragma once
// IAmplitudeAdapter: the analytics module's way to Amplitude, the only
// service that receives user data. Main thread only.

#include <string_view>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/EventStamp.h"
#include "analytics/adapters/DeliveryProgress.h"

namespace QModules::Analytics {

class IAmplitudeAdapter {
public:
    virtual ~IAmplitudeAdapter() = default;
    virtual void Initialize() = 0;
    // The user data replaces the user properties as a whole. The event goes
    // with its stamp's id, moment and session.
    virtual void TrackEvent(std::string_view eventName, const AnalyticsDictionary& eventData,
                            const AnalyticsDictionary& userData, const EventStamp& stamp) = 0;
    // Sends now what the service keeps for later (the application is going
    // to the background or quitting).
    virtual void UploadEvents() = 0;
    virtual void TrackRevenue(std::string_view itemId, int quantity, float priceInUSD) = 0;
    // Of the events and revenue tracked so far.
    [[nodiscard]] virtual DeliveryProgress delivery() const = 0;
};

}  // namespace QModules::Analytics
