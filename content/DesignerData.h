#pragma once
// The designer assets the game cannot run without, read and checked once at
// start: GameData, the analytics settings, the consent settings and the
// interface's styles (CheckStyleAssets).

#include "game/core/data/GameData.h"

namespace Content {

// Loads each asset as the game will and keeps what it read for the rest of
// the run (Engine::Resources::ReadEachFileOnce): an asset edited while the
// game runs changes nothing until the next start. Engine::DataError naming
// the file and the member when one is malformed or out of range; the
// program then ends with that message (exit code 3) rather than play rounds
// that make no sense. RegisterScenes calls it once the trackers the
// settings name are known.
void CheckDesignerData();

// GameData as read at start, the first time it is asked for (with
// Engine::Resources::ReadEachFileOnce from then on): every round starts from
// a copy of it, and its warnings come once.
[[nodiscard]] const GameTemplate::Scripts::GameData::GameData& StartGameData();

}  // namespace Content
