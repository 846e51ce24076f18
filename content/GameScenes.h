#pragma once
// The game's scenes, registered by name in build order, and the first one.
// Registering also sets up what serves every scene: the consent popups and
// the settings hotkeys (M, F3).

#include <string>

#include "engine/core/SceneManager.h"
#include "game/player/Autoplay.h"

namespace Content {

// Sets up the game's modules and scenes. Checks the designer data on the
// way (CheckDesignerData), so it throws Engine::DataError for a broken asset.
void RegisterScenes(Engine::SceneManager& scenes);
void StartFirstScene(Engine::SceneManager& scenes);
// Starts in the scene named `name`: the two scenes of the application's
// states boot the application shell into that state, like the game does;
// any other scene runs on its own. False when there is no such scene.
[[nodiscard]] bool StartInScene(Engine::SceneManager& scenes, const std::string& name);

// A bot (`bot`: the autopilot, the human-like bot or the idle one) steers
// the player and picks skill cards at random, so that a run without anyone
// at the controls plays whole rounds; the idle bot never steers, but picks
// its cards too, or its first level-up would hold the round for good. A
// headless run has no input at all, so a bot always plays it, and picks its
// cards at once: the level-up popup freezes game time, and every wait would
// push the round's end past the frames asked for. Set before the first scene
// starts. A bot also accepts the consent questions, at once.
void ConfigureAutoplay(bool autoplay, bool headless,
                       GameTemplate::Gameplay::Input::Bot bot = GameTemplate::Gameplay::Input::Bot::Autopilot,
                       bool parked = false);

// A stress run: every gameplay round is a full arena held at `enemies` live
// enemies with every extra weapon on (see GameTemplate::Gameplay::StressRun);
// 0 plays normal rounds. Set before the first scene starts.
void ConfigureStress(int enemies);

}  // namespace Content
