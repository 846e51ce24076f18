#pragma once
// The designer assets the game cannot run without, checked once at start:
// GameData, the analytics settings, the consent settings and the interface's
// styles (CheckStyleAssets).

namespace Content {

// Loads each asset as the game will. Engine::DataError naming the file and
// the member when one is malformed or out of range; the program then ends
// with that message (exit code 3) rather than play rounds that make no sense.
// RegisterScenes calls it once the trackers the settings name are known.
void CheckDesignerData();

}  // namespace Content
