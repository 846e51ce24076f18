#pragma once
// The game's sounds: each effect and the music loop as a recipe of
// synthesiser layers, with its volume and voice limit. Made once, the first
// time they are asked for, and shared after that.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/presentation/GameSounds.h"

namespace Content {

[[nodiscard]] std::shared_ptr<const GameTemplate::Scripts::Utility::SoundBank> GameSoundBank();
// The light music loop under the whole game, and the volume it plays at.
[[nodiscard]] std::shared_ptr<const Engine::Audio::AudioClip> GameMusic();
inline constexpr float kGameMusicVolume = 0.22f;

}  // namespace Content
