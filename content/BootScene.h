#pragma once
// The first scene: it creates what lives for the whole run, the application
// object (ApplicationInstance with the application settings, kept across
// scene loads) and the pointer event system. The application then navigates
// straight into its first state (gameplay unless set otherwise) through the
// loading screen, and asks the consent questions when their answers are
// missing.

#include <string_view>

#include "app/ApplicationInstance.h"
#include "engine/core/Scene.h"

namespace Content {

inline constexpr std::string_view kBootSceneName = "Boot";

// Where the next boot navigates first; set before loading the boot scene.
void FirstApplicationState(GameTemplate::Application::ApplicationInstance::ApplicationState state);

void BuildBootScene(Engine::Scene& scene);

}  // namespace Content
