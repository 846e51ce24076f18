#pragma once
// AudioSource: plays one clip at a time from its object.
//
// A source sounds only while it is enabled on an active object: Play on an
// inactive source does nothing, and disabling or destroying a playing source
// stops it. Playback goes through the runtime's AudioSystem, so isPlaying()
// follows the clip's length in real time whether or not a device exists.
// The source shares ownership of its clip.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace Engine::Audio {

class AudioSource final : public Component {
public:
    AudioSource() = default;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    // A new clip stops the one playing.
    void clip(std::shared_ptr<const AudioClip> value);

    // 0..1; values outside are clamped. Applies to the sound playing now too.
    [[nodiscard]] float volume() const { return m_volume; }
    void volume(float value);

    // Play the clip each time the source becomes enabled.
    [[nodiscard]] bool playOnAwake() const { return m_playOnAwake; }
    void playOnAwake(bool value) { m_playOnAwake = value; }

    // Starts the clip from its beginning, cutting the sound this source was
    // playing. Nothing happens without a clip.
    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_playOnAwake = false;
    Voice m_voice;
};

}  // namespace Engine::Audio
