#pragma once
// AudioSystem: plays clips on the SDL_mixer device.
//
// The device opens on the first sound. Where none can be opened (no sound
// card, a server, an unknown SDL_AUDIODRIVER) one warning says that sound is
// off and why, and every later sound is silent; the sound library's own
// messages go to the log as info lines (RouteAlsaMessages). A disabled
// system (headless runs call Disable()) never tries. Nothing here fails or
// throws because sound is missing.
//
// A voice plays for its clip's length in real time (the clock's real time,
// so virtual in headless runs) whether it is heard or not, so game logic
// that waits for a sound behaves the same with and without a device. Up to
// kChannels voices sound at once; a voice started while all are busy plays
// silently.
//
// Access: Engine::Runtime::Current().System<Engine::Audio::AudioSystem>().
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

struct Mix_Chunk;

namespace Engine::Audio {

// A started sound, a handle into the AudioSystem that played it; a
// default-constructed voice is none.
class Voice {
public:
    Voice() = default;
    [[nodiscard]] bool operator==(const Voice&) const = default;

private:
    friend class AudioSystem;
    explicit Voice(std::uint64_t id) : m_id(id) {}
    std::uint64_t m_id = 0;
};

class AudioSystem final : public IRuntimeSystem {
public:
    static constexpr int kChannels = 16;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // No device for the rest of the run: an open one is closed (its sounds
    // stop being heard), and none is tried again.
    void Disable();
    [[nodiscard]] bool disabled() const { return m_state == DeviceState::Disabled; }
    [[nodiscard]] bool deviceOpen() const { return m_state == DeviceState::Open; }
    // A device was tried and none could be opened: sound is off for the run.
    [[nodiscard]] bool deviceMissing() const { return m_state == DeviceState::Unavailable; }

    // Starts `clip` at `volume` (clamped to 0..1). A null clip gives no
    // voice.
    [[nodiscard]] Voice Play(const std::shared_ptr<const AudioClip>& clip, float volume);
    // Starts `clip` repeating without a gap until it is stopped (music);
    // it plays until Stop.
    [[nodiscard]] Voice PlayLooped(const std::shared_ptr<const AudioClip>& clip, float volume);
    // Ends the voice early; one that already ended, or none, is ignored.
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    // From Play until Stop or until the clip's length has passed in real
    // time.
    [[nodiscard]] bool IsPlaying(Voice voice) const;

    // The player's overall level (clamped to 0..1, default 1) and mute; each
    // voice sounds at its own volume times this level, and both apply at
    // once to the voices already playing. Muted voices still run their
    // course, as silent ones do.
    void SetMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const { return m_masterVolume; }
    void SetMuted(bool muted);
    [[nodiscard]] bool muted() const { return m_muted; }

    // Forgets the voices that have ended.
    void OnEndOfFrame() override;

private:
    enum class DeviceState : std::uint8_t { Untried, Open, Unavailable, Disabled };

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    // Decoded for the device once per clip. The weak handle tells a live
    // clip from a dead one whose address was reused.
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        ChunkPtr chunk;  // nullptr when the mixer could not decode the clip
    };
    struct VoiceState {
        double endTime;
        int channel;   // the mixer channel it sounds on; -1 when silent
        float volume;  // its own, before the master level
    };
    // The clip stays alive while its channel may still play it.
    struct Channel {
        std::uint64_t voice = 0;
        std::shared_ptr<const AudioClip> clip;
    };

    [[nodiscard]] Voice Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool looped);
    [[nodiscard]] bool EnsureDevice();
    void CloseDevice();
    [[nodiscard]] Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    // The channel the voice sounds on, or -1 when it is silent or over.
    [[nodiscard]] int ChannelOf(Voice voice) const;
    [[nodiscard]] int MixerVolumeOf(float voiceVolume) const;
    void ApplyMasterToChannels();

    DeviceState m_state = DeviceState::Untried;
    float m_masterVolume = 1.0f;
    bool m_muted = false;
    std::uint64_t m_lastVoice = 0;
    std::unordered_map<std::uint64_t, VoiceState> m_voices;  // started and not yet forgotten
    std::array<Channel, kChannels> m_channels{};
    std::unordered_map<const AudioClip*, CachedChunk> m_chunks;
};

}  // namespace Engine::Audio
