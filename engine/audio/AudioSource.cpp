/*
 * Plays a clip through the AudioSystem and keeps the returned voice, which later volume changes,
 * stops and queries use; a default Voice means nothing was started.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Engine::Audio {

namespace {

[[nodiscard]] AudioSystem& Audio() { return Runtime::Current().System<AudioSystem>(); }

}  // namespace

void AudioSource::clip(std::shared_ptr<const AudioClip> value) {
    // Setting the same clip again leaves its sound running.
    if (value == m_clip) return;
    Stop();
    m_clip = std::move(value);
}

void AudioSource::volume(float value) {
    // Kept even when nothing plays, for the next Play.
    m_volume = std::clamp(value, 0.0f, 1.0f);
    Audio().SetVolume(m_voice, m_volume);
}

void AudioSource::Play() {
    if (!m_clip || !isActiveAndEnabled()) return;
    Stop();
    m_voice = Audio().Play(m_clip, m_volume);
}

void AudioSource::Stop() {
    if (m_voice == Voice{}) return;
    Audio().Stop(m_voice);
    m_voice = Voice{};
}

bool AudioSource::isPlaying() const { return Audio().IsPlaying(m_voice); }

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine::Audio
