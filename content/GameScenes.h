#pragma once
// The game's scenes, registered by name in build order, and the first one.

#include "engine/core/SceneManager.h"

namespace Content {

void RegisterScenes(Engine::SceneManager& scenes);
void StartFirstScene(Engine::SceneManager& scenes);

}  // namespace Content
