/*
 * Logs that the Amplitude start is skipped and does nothing else.
 */
#include "analytics/adapters/AmplitudeAdapterDisabled.h"

#include "analytics/AnalyticsDebug.h"

namespace QModules::Analytics {

void AmplitudeAdapterDisabled::Initialize() { AnalyticsDebug::Log("Skipping Amplitude Initialization"); }

}  // namespace QModules::Analytics
