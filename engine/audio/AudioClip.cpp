/*
 * Wraps an encoded sound in an immutable clip and works out its length in seconds. The constructor
 * passes the bytes to LengthOf, which picks the WAV or the Ogg reader by the first four bytes and
 * turns an empty result into a DataError. Load and FromSamples only prepare bytes for that
 * constructor; FromSamples therefore writes a complete WAV file in memory, header included.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/storage/DataError.h"

namespace Engine::Audio {

namespace {

constexpr std::string_view kOggCapture = "OggS";
// Ogg page header: capture pattern, version, type, granule position (8),
// serial (4), sequence (4), checksum (4), segment count, then the lacing
// values and the body.
constexpr std::size_t kOggGranuleOffset = 6;
constexpr std::size_t kOggSerialOffset = 14;
constexpr std::size_t kOggSegmentCountOffset = 26;
// The fixed part of a page header, ending with the segment count at byte 26; one lacing byte per
// segment follows.
constexpr std::size_t kOggHeaderSize = 27;
// Vorbis identification packet: type 1, "vorbis", version (4), channels (1),
// sample rate (4).
constexpr std::string_view kVorbisIdentification = "\x01vorbis";
// Counted from the packet's type byte: 1 + 6 + 4 + 1 = 12.
constexpr std::size_t kVorbisRateOffset = 12;

// The size is checked before the comparison, so an offset too near the end gives false instead of
// a read past the data.
[[nodiscard]] bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view text) {
    return offset + text.size() <= bytes.size() && std::memcmp(bytes.data() + offset, text.data(), text.size()) == 0;
}

// Goes from the highest byte down: 44 AC 00 00 becomes 0xAC44, or 44100. The caller makes sure
// that all the bytes exist.
[[nodiscard]] std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

void WriteLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// SDL loads the whole sound just to report its byte count and layout.
[[nodiscard]] std::optional<double> WavLength(std::span<const std::uint8_t> bytes) {
    SDL_RWops* const stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) return std::nullopt;
    SDL_AudioSpec layout{};
    Uint8* pcm = nullptr;
    Uint32 pcmBytes = 0;
    // The 1 makes SDL close the stream, on failure as well.
    if (SDL_LoadWAV_RW(stream, 1, &layout, &pcm, &pcmBytes) == nullptr) return std::nullopt;
    // Only the size is needed, and freeing here covers the early return below.
    SDL_FreeWAV(pcm);
    const int frameBytes = layout.channels * static_cast<int>(SDL_AUDIO_BITSIZE(layout.format)) / 8;
    if (layout.freq <= 0 || frameBytes <= 0) return std::nullopt;
    // The integer division counts whole frames first: 176400 bytes of 16-bit stereo at 44100 Hz
    // are 44100 frames, one second.
    return static_cast<double>(pcmBytes / static_cast<Uint32>(frameBytes)) / layout.freq;
}

// The sample count of a Vorbis stream is the granule position of its last
// page, so the length is known without decoding anything.
[[nodiscard]] std::optional<double> OggVorbisLength(std::span<const std::uint8_t> bytes) {
    // Guards the read of the segment count and keeps the subtraction before the page loop from
    // wrapping.
    if (bytes.size() < kOggHeaderSize) return std::nullopt;
    // The first packet starts after the lacing bytes: one segment puts it at 28.
    const std::size_t firstBody = kOggHeaderSize + bytes[kOggSegmentCountOffset];
    if (!StartsWith(bytes, firstBody, kVorbisIdentification) || firstBody + kVorbisRateOffset + 4 > bytes.size()) {
        return std::nullopt;
    }
    const std::uint64_t rate = ReadLittleEndian(bytes, firstBody + kVorbisRateOffset, 4);
    // Pages with another serial belong to another stream and are skipped below.
    const std::uint64_t serial = ReadLittleEndian(bytes, kOggSerialOffset, 4);
    if (rate == 0) return std::nullopt;

    // All bits set marks a page on which no packet ends.
    constexpr std::uint64_t kNoGranule = std::numeric_limits<std::uint64_t>::max();
    // Searches backwards from the last offset where a full header fits: for 100 bytes that is 73.
    for (std::size_t page = bytes.size() - kOggHeaderSize + 1; page-- > 0;) {
        if (!StartsWith(bytes, page, kOggCapture)) continue;
        if (ReadLittleEndian(bytes, page + kOggSerialOffset, 4) != serial) continue;
        const std::uint64_t granule = ReadLittleEndian(bytes, page + kOggGranuleOffset, 8);
        if (granule != kNoGranule) return static_cast<double>(granule) / static_cast<double>(rate);
    }
    return std::nullopt;
}

[[nodiscard]] double LengthOf(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::optional<double> length;
    if (StartsWith(bytes, 0, "RIFF")) length = WavLength(bytes);
    else if (StartsWith(bytes, 0, kOggCapture)) length = OggVorbisLength(bytes);
    if (!length) throw DataError(fmt::format("{}: not a WAV or Ogg Vorbis file", name));
    return *length;
}

}  // namespace

// Members are initialised in declaration order, so LengthOf reads the name and bytes already moved
// into place.
AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> encoded)
    : m_name(std::move(name)), m_encoded(std::move(encoded)), m_length(LengthOf(m_name, m_encoded)) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw DataError(fmt::format("{}: cannot be read", path.string()));
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw DataError(fmt::format("{}: cannot be read", path.string()));
    try {
        return std::make_shared<const AudioClip>(path.stem().string(), std::move(bytes));
    } catch (const DataError&) {
        // The constructor knows only the stem; rethrowing names the full path.
        throw DataError(fmt::format("{}: not a WAV or Ogg Vorbis file", path.string()));
    }
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                        int sampleRate) {
    if (sampleRate <= 0) throw std::invalid_argument(fmt::format("sample rate {} of clip {}", sampleRate, name));
    constexpr std::uint32_t kFormatPcm = 1;
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kSampleBytes = sizeof(std::int16_t);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kSampleBytes);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    std::vector<std::uint8_t> wav;
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 for the data
    // chunk's head.
    wav.reserve(44 + dataBytes);
    const auto append = [&wav](std::string_view text) { wav.insert(wav.end(), text.begin(), text.end()); };
    append("RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    WriteLittleEndian(wav, 36 + dataBytes, 4);
    append("WAVEfmt ");
    WriteLittleEndian(wav, 16, 4);
    WriteLittleEndian(wav, kFormatPcm, 2);
    WriteLittleEndian(wav, kChannels, 2);
    WriteLittleEndian(wav, rate, 4);
    WriteLittleEndian(wav, rate * kChannels * kSampleBytes, 4);
    WriteLittleEndian(wav, kChannels * kSampleBytes, 2);
    WriteLittleEndian(wav, 8 * kSampleBytes, 2);
    append("data");
    WriteLittleEndian(wav, dataBytes, 4);
    for (const std::int16_t sample : samples) WriteLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    return std::make_shared<const AudioClip>(std::move(name), std::move(wav));
}

}  // namespace Engine::Audio
