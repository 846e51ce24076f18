#pragma once
// IAdvertisingIdentifier: what the analytics module needs of the device's
// advertising identifier at its start: the identifier and whether tracking
// is allowed. The consent module owns the real source
// (UserConsentModule::advertisingIdentifier()); the application hands a
// bridge to it to AnalyticsModule::Setup (AnalyticsSetup::advertisingIdentifier)
// before the module starts. The consent module builds on this one, so this
// one cannot reach it directly.

#include <string>

#include "engine/tasks/Task.h"

namespace QModules::Analytics {

class IAdvertisingIdentifier {
public:
    virtual ~IAdvertisingIdentifier() = default;
    [[nodiscard]] virtual bool isTrackingAllowed() const = 0;
    // Resumes on the main thread.
    [[nodiscard]] virtual Engine::Task<std::string> GetAsync() = 0;
};

}  // namespace QModules::Analytics
