#pragma once
// The first scene: it creates what lives for the whole run, the application
// object (ApplicationInstance with the application settings, kept across
// scene loads) and the pointer event system. The application then navigates
// straight into gameplay through the loading screen.

#include <string_view>

#include "engine/core/Scene.h"

namespace Content {

inline constexpr std::string_view kBootSceneName = "Boot";

void BuildBootScene(Engine::Scene& scene);

}  // namespace Content
