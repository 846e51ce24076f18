/*
 * Writes one debug line at start and makes no call to Facebook.
 */
#include "analytics/adapters/FacebookAdapterDisabled.h"

#include "analytics/AnalyticsDebug.h"

namespace QModules::Analytics {

void FacebookAdapterDisabled::Initialize() { AnalyticsDebug::Log("Skipping Facebook Initialization"); }

}  // namespace QModules::Analytics
