#pragma once
// The game's sounds: each effect and the music loop as a recipe of
// synthesiser layers, with its volume and voice limit. Made once, the first
// time they are asked for, and shared after that.

#include <memory>

#include "game/presentation/GameSounds.h"

namespace Content {

[[nodiscard]] std::shared_ptr<const GameTemplate::Scripts::Utility::SoundBank> GameSoundBank();

}  // namespace Content
