#pragma once
// "AnalyticsTest": a screen for trying the analytics module by hand with the
// example tracker (QModules::Analytics::AnalyticsTest): a title, a one-line
// hint and a column of seven buttons, top to bottom: start, level start,
// level end, block events, show user data, switch endpoint, quit.
//
// Layout, in units of the 1080-wide reference screen: the title 150 units
// below the top; the buttons 840 x 150, 190 apart, the column centred on the
// screen's centre (the fourth button, block events, sits at the centre).
// What the buttons do is written to the log. The scene brings its own event
// system, so it runs on its own (--scene AnalyticsTest).

#include <string_view>

#include "engine/core/Scene.h"

namespace Content {

inline constexpr std::string_view kAnalyticsTestSceneName = "AnalyticsTest";

void BuildAnalyticsTestScene(Engine::Scene& scene);

}  // namespace Content
