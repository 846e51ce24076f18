#pragma once
// GameDataLoader: reads the GameData asset.
//
// The asset is one JSON object with each designer field under its stored
// name ("_countdownTime": 120) and each nested record as an object under its
// own ("_playerData": {"_unitData": {"_hp": 100, ...}, ...}). Rules:
// - a missing field keeps the record's default;
// - an unknown member (a misspelt field, or a run-time delta, which is never
//   stored) is ignored with one warning naming it;
// - a value of the wrong type, or an integer too large for its field, is a
//   DataError naming the file and the field;
// - a value outside its editor range (the skill cards count 2 to 6, the
//   stretch coefficient 0 to 0.2, the player's inertia 0 to 1) is clamped
//   into the range with a warning naming file, field, value and range;
// - a value outside the sane bounds of a field without an editor range
//   (counts, durations that must be positive; see EditorRange.h) is a
//   DataError naming the file, the field and the bounds;
// - a missing record of the asset's top level ("_playerData") keeps its
//   defaults with one warning naming it, and an empty asset gets one warning
//   for the whole.
// The loaded record starts with every delta cleared.

#include <string_view>

#include "engine/storage/Json.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::GameData {

class GameDataLoader {
public:
    static constexpr std::string_view kResourcePath = "GameData";

    // The asset at `resourcePath` (content/GameData.json by default).
    // DataError when the file is missing or unusable.
    [[nodiscard]] static GameData Load(std::string_view resourcePath = kResourcePath);
    // `source` names the asset in messages ("GameData.json").
    [[nodiscard]] static GameData FromJson(const Engine::Json& asset, std::string_view source);
};

}  // namespace GameTemplate::Scripts::GameData
