#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/AlsaMessages.h"
#include "engine/core/Log.h"

namespace Engine::Audio {

namespace {

constexpr int kDeviceSampleRate = 44100;
constexpr int kDeviceChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a tap's click to feel immediate.
constexpr int kDeviceBufferFrames = 1024;

[[nodiscard]] int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Some drivers leave bytes of another encoding in SDL's error text; the log
// takes only what prints.
[[nodiscard]] std::string PrintableError() {
    std::string reason;
    for (const char c : std::string_view(SDL_GetError())) {
        if (c >= ' ' && c <= '~') reason.push_back(c);
    }
    return reason.empty() ? std::string("no reason given") : reason;
}

}  // namespace

void AudioSystem::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { CloseDevice(); }

void AudioSystem::Disable() {
    CloseDevice();
    m_state = DeviceState::Disabled;
}

bool AudioSystem::EnsureDevice() {
    if (m_state == DeviceState::Open) return true;
    if (m_state != DeviceState::Untried) return false;

    RouteAlsaMessages();
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = PrintableError();
    } else {
        // Without the Ogg decoder WAV clips still sound; Ogg clips then fail
        // to decode and stay silent, each with its own warning.
        (void)Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kDeviceSampleRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) == 0) {
            (void)Mix_AllocateChannels(kChannels);
            m_state = DeviceState::Open;
            return true;
        }
        reason = PrintableError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_state = DeviceState::Unavailable;
    Log::Warning(fmt::format("Sound is off: no audio device can be opened ({}).", reason));
    return false;
}

void AudioSystem::CloseDevice() {
    if (m_state != DeviceState::Open) return;
    // Channels first: the mixer thread must not read a chunk being freed.
    (void)Mix_HaltChannel(-1);
    m_chunks.clear();
    m_channels = {};
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_state = DeviceState::Untried;
}

Mix_Chunk* AudioSystem::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    const auto found = m_chunks.find(clip.get());
    if (found != m_chunks.end() && found->second.clip.lock() == clip) return found->second.chunk.get();

    // Chunks of dead clips go now; none of them is playing, as a channel
    // keeps its clip alive.
    std::erase_if(m_chunks, [](const auto& entry) { return entry.second.clip.expired(); });

    const std::vector<std::uint8_t>& bytes = clip->encoded();
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!chunk) Log::Warning(fmt::format("Audio clip {} cannot be decoded ({}); it stays silent.", clip->name(), PrintableError()));
    Mix_Chunk* const result = chunk.get();
    m_chunks.insert_or_assign(clip.get(), CachedChunk{clip, std::move(chunk)});
    return result;
}

Voice AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, float volume) { return Start(clip, volume, false); }

Voice AudioSystem::PlayLooped(const std::shared_ptr<const AudioClip>& clip, float volume) {
    return Start(clip, volume, true);
}

Voice AudioSystem::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool looped) {
    if (!clip) return Voice{};
    const Voice voice(++m_lastVoice);
    VoiceState& state = m_voices[voice.m_id];
    const double endTime = looped ? std::numeric_limits<double>::infinity() : Time::realtimeSinceStartup() + clip->length();
    state = VoiceState{endTime, -1, std::clamp(volume, 0.0f, 1.0f)};
    if (!EnsureDevice()) return voice;

    Mix_Chunk* const chunk = ChunkFor(clip);
    if (chunk == nullptr) return voice;
    // The volume is set before the channel starts so that no sample sounds
    // at the previous voice's level.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return voice;
    (void)Mix_Volume(channel, MixerVolumeOf(state.volume));
    if (Mix_PlayChannel(channel, chunk, looped ? -1 : 0) != channel) return voice;
    m_channels[static_cast<std::size_t>(channel)] = Channel{voice.m_id, clip};
    state.channel = channel;
    return voice;
}

int AudioSystem::ChannelOf(Voice voice) const {
    const auto found = m_voices.find(voice.m_id);
    if (found == m_voices.end() || m_state != DeviceState::Open) return -1;
    const int channel = found->second.channel;
    return channel >= 0 && m_channels[static_cast<std::size_t>(channel)].voice == voice.m_id ? channel : -1;
}

void AudioSystem::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        (void)Mix_HaltChannel(channel);
        m_channels[static_cast<std::size_t>(channel)] = {};
    }
    m_voices.erase(voice.m_id);
}

void AudioSystem::SetVolume(Voice voice, float volume) {
    const auto found = m_voices.find(voice.m_id);
    if (found == m_voices.end()) return;
    found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (const int channel = ChannelOf(voice); channel >= 0) (void)Mix_Volume(channel, MixerVolumeOf(found->second.volume));
}

int AudioSystem::MixerVolumeOf(float voiceVolume) const { return m_muted ? 0 : MixerVolume(voiceVolume * m_masterVolume); }

void AudioSystem::SetMasterVolume(float volume) {
    m_masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    ApplyMasterToChannels();
}

void AudioSystem::SetMuted(bool muted) {
    m_muted = muted;
    ApplyMasterToChannels();
}

void AudioSystem::ApplyMasterToChannels() {
    if (m_state != DeviceState::Open) return;
    for (const auto& [id, state] : m_voices) {
        if (ChannelOf(Voice(id)) >= 0) (void)Mix_Volume(state.channel, MixerVolumeOf(state.volume));
    }
}

bool AudioSystem::IsPlaying(Voice voice) const {
    const auto found = m_voices.find(voice.m_id);
    return found != m_voices.end() && Time::realtimeSinceStartup() < found->second.endTime;
}

void AudioSystem::OnEndOfFrame() {
    const double now = Time::realtimeSinceStartup();
    std::erase_if(m_voices, [&](const auto& entry) {
        if (now < entry.second.endTime) return false;
        // Its clip may go now; should the mixer still be draining the last
        // buffer, freeing the chunk halts that channel first.
        if (const int channel = entry.second.channel;
            channel >= 0 && m_channels[static_cast<std::size_t>(channel)].voice == entry.first) {
            m_channels[static_cast<std::size_t>(channel)] = {};
        }
        return true;
    });
}

}  // namespace Engine::Audio
