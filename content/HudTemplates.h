#pragma once
// The heads-up display of the gameplay screen: hit-point bars over the
// units that carry a HUD target, the kill counter under the experience bar's
// right end, and a dim debug corner along the bottom (the enemies on each
// depth layer, the frame rate and a time-scale slider).

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Content::HudTemplates {

// Canvas units (pixels of the 1080 x 2340 reference screen) between a
// unit's centre and its bar, for a unit `diameter`
// world units across seen through the gameplay camera.
[[nodiscard]] float BarOffset(float diameter);

// Adds the display to `gameplayCanvas` (a root canvas of the scene laid out
// for a 1080 x 2340 portrait screen): the bars over the units to the canvas
// itself, the read-outs to `safeArea`, its part clear of the unsafe border.
// Call while the scene is built.
void Build(Engine::Scene& scene, Engine::GameObject& gameplayCanvas, Engine::GameObject& safeArea);

}  // namespace Content::HudTemplates
