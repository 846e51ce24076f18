#pragma once
// "MainMenuScene": the backdrop and title of the main menu. The shell shows
// the main-menu screen (with its play button) above it.

#include "engine/core/Scene.h"

namespace Content {

void BuildMainMenuScene(Engine::Scene& scene);

}  // namespace Content
