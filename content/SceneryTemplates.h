#pragma once
// The scenery of the arena: a starry backdrop that scrolls down behind
// everything and dim drifting plates between it and the units, so that the
// player seems to climb. Neither is solid. Both are long enough for a round
// of ten minutes, as the sliding never wraps.

#include "engine/core/Scene.h"

namespace Content::SceneryTemplates {

// Adds the backdrop and the plates, centred on the arena's middle line and
// starting at the bottom of the view (`viewBottom`, world units). Call
// while the scene is built.
void Build(Engine::Scene& scene, float viewBottom);

}  // namespace Content::SceneryTemplates
