#pragma once
// Connects the analytics module to the game (AnalyticsModule::Setup): the
// advertising identifier comes from the user-consent module, the consent
// tracker is known by name so that the analytics settings can list it, the
// device's screen is the renderer's (the window's output, or the phone
// metrics headless) and its platform the device profile's. Call once before
// scenes are built; from then on what the consent popup reports before the
// module starts is held for it.

namespace Content {

void ConfigureAnalytics();

}  // namespace Content
