/*
 * Owns one looping voice, started on enable and stopped on disable. Enabling again asks for a new
 * voice rather than resuming the old one.
 */
#include "game/presentation/MusicLoop.h"

#include <utility>

#include "engine/core/Runtime.h"

namespace GameTemplate::Scripts::Utility {
namespace {

Engine::Audio::AudioSystem& Audio() { return Engine::Runtime::Current().System<Engine::Audio::AudioSystem>(); }

}  // namespace

MusicLoop::MusicLoop(std::shared_ptr<const Engine::Audio::AudioClip> clip, float volume)
    : _clip(std::move(clip)), _volume(volume) {}

bool MusicLoop::playing() const { return Audio().IsPlaying(_voice); }

void MusicLoop::OnEnable() {
    if (_clip) _voice = Audio().PlayLooped(_clip, _volume);
}

void MusicLoop::OnDisable() {
    Audio().Stop(_voice);
    // Clears the handle, so playing() no longer asks about the stopped voice.
    _voice = {};
}

}  // namespace GameTemplate::Scripts::Utility
