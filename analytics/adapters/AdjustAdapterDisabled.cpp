/*
 * Logs the skip and calls Timeout on the install parameters straight away, with no wait.
 */
#include "analytics/adapters/AdjustAdapterDisabled.h"

#include "analytics/AnalyticsDebug.h"

namespace QModules::Analytics {

void AdjustAdapterDisabled::Initialize(InstallParameters& installParameters) {
    AnalyticsDebug::Log("Skipping Adjust Initialization");
    installParameters.Timeout();
}

}  // namespace QModules::Analytics
