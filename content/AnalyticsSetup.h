#pragma once
// Connects the analytics module to the user-consent module: the advertising
// identifier comes from consent, and the consent tracker is known by name so
// that the analytics settings can list it. Call once before scenes are built.

namespace Content {

void ConfigureAnalytics();

}  // namespace Content
