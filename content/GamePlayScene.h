#pragma once
// The gameplay scene: its camera, its composition root, the round's
// countdown with its labels, the round handler and restart control, the
// player's damage overlay and the sixteen named pools, on a copy of the
// GameData read at start (StartGameData).

#include "engine/core/Scene.h"

namespace Content {

void BuildGamePlayScene(Engine::Scene& scene);

// Live enemies the scenes built from now on hold (a stress run); 0: normal rounds.
void StressEnemies(int enemies);

}  // namespace Content
