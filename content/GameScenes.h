#pragma once
// The game's scenes, registered by name in build order, and the first one.

#include "engine/core/SceneManager.h"

namespace Content {

void RegisterScenes(Engine::SceneManager& scenes);
void StartFirstScene(Engine::SceneManager& scenes);

// The autopilot: it steers the player and picks skill cards, so that a run
// without anyone at the controls plays whole rounds. A headless run has no
// input at all, so it always plays with the autopilot, and picks its cards
// at once: the level-up popup freezes game time, and every wait would push
// the round's end past the frames asked for. Set before the first scene
// starts.
void ConfigureAutoplay(bool autoplay, bool headless, bool parked = false);

// A stress run: every gameplay round is a full arena held at `enemies` live
// enemies with every extra weapon on (see GameTemplate::Gameplay::StressRun);
// 0 plays normal rounds. Set before the first scene starts.
void ConfigureStress(int enemies);

}  // namespace Content
