#pragma once
// AudioClip: a named sound, kept encoded in memory as a WAV or Ogg Vorbis
// file. Clips are shared, immutable values (std::shared_ptr<const AudioClip>);
// nullptr is "no clip".
//
// The length is read from the file's headers when the clip is made, without
// an audio device, so that playback time is the same whether or not a sound
// can be heard. Decoding for the device happens in the AudioSystem on first
// play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Audio {

class AudioClip {
public:
    // `encoded` holds a whole WAV or Ogg Vorbis file. DataError naming the
    // clip when it is neither, or when its headers give no length.
    AudioClip(std::string name, std::vector<std::uint8_t> encoded);

    // The file's clip, named after the file's stem. DataError naming the
    // file when it cannot be read or is not a WAV or Ogg Vorbis file.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
    // Mono 16-bit PCM at `sampleRate` (samples per second, above 0, else
    // std::invalid_argument).
    [[nodiscard]] static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                                      std::span<const std::int16_t> samples,
                                                                      int sampleRate);

    [[nodiscard]] const std::string& name() const { return m_name; }
    // Seconds.
    [[nodiscard]] double length() const { return m_length; }
    // The file's bytes, as the mixer decodes them.
    [[nodiscard]] const std::vector<std::uint8_t>& encoded() const { return m_encoded; }

private:
    std::string m_name;
    std::vector<std::uint8_t> m_encoded;
    double m_length;
};

}  // namespace Engine::Audio
