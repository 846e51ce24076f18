#pragma once
// IAdjustAdapter: the analytics module's way to Adjust: attribution (which
// decides when the install parameters can be sent), events and ad revenue.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "analytics/AnalyticsDictionary.h"
#include "analytics/EventStamp.h"
#include "analytics/adapters/DeliveryProgress.h"
#include "analytics/InstallParameters.h"
#include "analytics/vendors/AdjustEvent.h"

namespace QModules::Analytics {

class IAdjustAdapter {
public:
    using DeeplinkCallback = std::function<void(const std::string& deeplinkUrl)>;

    virtual ~IAdjustAdapter() = default;
    // Lets events go once an attribution has arrived or its wait has timed
    // out (at once when Adjust is switched off). `installParameters` is
    // borrowed for the adapter's lifetime.
    virtual void Initialize(InstallParameters& installParameters) = 0;
    // The stamp's id keeps the event from being sent twice (Adjust does not
    // deduplicate).
    virtual void TrackEvent(std::string_view eventName, const AnalyticsDictionary& parameters,
                            const EventStamp& stamp) = 0;
    virtual void TrackAdRevenue(const Vendors::AdjustAdRevenue& adRevenue) = 0;
    // Of the packages tracked so far.
    [[nodiscard]] virtual DeliveryProgress delivery() const = 0;

    // Called on the main thread with the deferred deep link the service
    // reports.
    [[nodiscard]] virtual const DeeplinkCallback& DeferredDeeplinkReceived() const = 0;
    virtual void DeferredDeeplinkReceived(DeeplinkCallback callback) = 0;
};

}  // namespace QModules::Analytics
