/*
 * Checks generated sounds and the clip loader by the samples and lengths they give. For generated
 * clips, SDL parses the WAV bytes held by the clip in Decode, and Peak measures the result, so a
 * separate reader judges both header and samples. The Vorbis length test builds its Ogg pages by
 * hand with AppendOggPage, which is enough because only headers are read. The loading test writes
 * files into a temporary directory and expects each error to name its path.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundGenerator.h"
#include "engine/storage/DataError.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Audio::AudioClip;
using Engine::Audio::SoundGenerator;

// The tolerance for lengths: a clip holds a whole number of samples, so a requested length can be
// missed by up to one.
constexpr double kOneSample = 1.0 / SoundGenerator::kSampleRate;

// The clip's PCM as SDL reads its bytes back.
std::vector<std::int16_t> Decode(const AudioClip& clip) {
    SDL_AudioSpec layout{};
    Uint8* pcm = nullptr;
    Uint32 bytes = 0;
    const std::vector<std::uint8_t>& encoded = clip.encoded();
    // The argument 1 makes SDL close the RWops itself, on failure too. The bytes behind it still
    // belong to the clip, which must stay alive during the call.
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size())), 1, &layout, &pcm, &bytes) ==
        nullptr) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    // The copy below depends on this layout: two bytes per sample and one channel, so that each
    // value is one moment in time.
    EXPECT_EQ(layout.freq, SoundGenerator::kSampleRate);
    EXPECT_EQ(layout.channels, 1);
    EXPECT_EQ(layout.format, AUDIO_S16LSB);
    std::vector<std::int16_t> samples(bytes / 2);
    // Copied byte for byte without swapping, so a little-endian host reads the AUDIO_S16LSB values
    // correctly.
    std::copy_n(pcm, samples.size() * 2, reinterpret_cast<Uint8*>(samples.data()));
    // SDL allocated the buffer, so SDL must free it, and only after the samples have been copied
    // out.
    SDL_FreeWAV(pcm);
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    // Magnitudes are compared as int because -32768 has the magnitude 32768, which a 16-bit sample
    // cannot hold. No samples at all give 0.
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundGeneratorTest, ToneHasTheRequestedLengthAmplitudeAndEnvelope) {
    struct Case {
        float frequency;
        float seconds;
        Engine::Audio::Envelope envelope;
    };
    // The second case has an envelope value of 0.05 in a tone of only 0.01 s, and must still come
    // close to its peak. The third sets zeros, and the fade-out check runs only for a release
    // above zero.
    for (const Case& c : {Case{440.0f, 0.25f, {}}, Case{1000.0f, 0.01f, {0.005f, 0.05f}}, Case{220.0f, 1.5f, {0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.seconds);
        const auto tone = SoundGenerator::Tone("tone", c.frequency, c.seconds, c.envelope, 0.5f);
        EXPECT_EQ(tone->name(), "tone");
        EXPECT_NEAR(tone->length(), c.seconds, kOneSample);
        const std::vector<std::int16_t> samples = Decode(*tone);
        EXPECT_NEAR(static_cast<double>(samples.size()) / SoundGenerator::kSampleRate, c.seconds, kOneSample);
        // Half of full scale is 32767 * 0.5 = 16383.5, so 16384 allows for rounding up. The lower
        // bound of 90% leaves room for a crest that falls between two samples.
        EXPECT_LE(Peak(samples), 16384);
        EXPECT_GT(Peak(samples), 16384 * 0.9) << "the envelope reaches the peak amplitude";
        EXPECT_EQ(samples.front(), 0);
        if (c.envelope.release > 0.0f) {
            EXPECT_LT(std::abs(samples.back()), 400) << "fades out at the end";
        }
    }
}

TEST(SoundGeneratorTest, UiSoundsAreShortSharedAndAudible) {
    for (const auto& clip : {SoundGenerator::Click(), SoundGenerator::SoftPop()}) {
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->length(), 0.005);
        EXPECT_LT(clip->length(), 0.15);
        EXPECT_GT(Peak(Decode(*clip)), 8000);
    }
    // Compares pointers, not samples: repeated calls must hand back the very same clip.
    EXPECT_EQ(SoundGenerator::Click(), SoundGenerator::Click());
    EXPECT_EQ(SoundGenerator::SoftPop(), SoundGenerator::SoftPop());
}

TEST(SoundGeneratorTest, SynthesizedClipsLastTheirLayersAreRepeatableAndNeverClip) {
    using Engine::Audio::SynthLayer;
    using Engine::Audio::Waveform;
    // The layers cover 0 to 0.2, 0.1 to 0.4, 0 to 0.1 and 0.05 to 0.15 s. The clip therefore ends
    // at 0.4 s, and where layers overlap their amplitudes of 0.9 can add up to more than full
    // scale.
    const std::vector<SynthLayer> layers{
        {.waveform = Waveform::Noise, .seconds = 0.2f, .frequency = 3000.0f, .amplitude = 0.9f, .decay = 0.05f},
        {.waveform = Waveform::Square, .start = 0.1f, .seconds = 0.3f, .frequency = 220.0f, .endFrequency = 55.0f,
         .amplitude = 0.9f},
        {.waveform = Waveform::Saw, .seconds = 0.1f, .frequency = 880.0f, .amplitude = 0.9f},
        {.waveform = Waveform::Triangle, .start = 0.05f, .seconds = 0.1f, .frequency = 440.0f, .amplitude = 0.9f}};
    const auto clip = SoundGenerator::Synthesize("boom", layers);
    EXPECT_EQ(clip->name(), "boom");
    EXPECT_NEAR(clip->length(), 0.4, kOneSample) << "until the last layer ends";
    const std::vector<std::int16_t> samples = Decode(*clip);
    // Equal layers must give equal samples whatever the name, so the noise layer has to repeat as
    // well.
    EXPECT_EQ(samples, Decode(*SoundGenerator::Synthesize("again", layers)));
    EXPECT_EQ(Peak(samples), 32767) << "a loud mix is turned down to full scale, not clipped";
    EXPECT_NE(samples[0], samples[1]) << "noise and saw sound from the start";

    // The third argument sets the clip's length: a single layer of 0.2 s gives a clip of 2 s.
    EXPECT_NEAR(SoundGenerator::Synthesize("loop", std::span(layers).first(1), 2.0f)->length(), 2.0, kOneSample);
    // Only the amplitude is given and the other fields keep their defaults. The expected peak is
    // about 8192, well within full scale, so no turning down applies.
    const auto quiet = SoundGenerator::Synthesize("quiet", std::vector<SynthLayer>{{.amplitude = 0.25f}});
    EXPECT_NEAR(Peak(Decode(*quiet)), 32767 * 0.25, 200) << "a mix within full scale keeps its level";

    // Each layer breaks one rule: a negative start, no length, no frequency. The span views the
    // loop variable in place as a list of one.
    for (const SynthLayer& bad : {SynthLayer{.start = -1.0f}, SynthLayer{.seconds = 0.0f}, SynthLayer{.frequency = 0.0f}}) {
        EXPECT_THROW((void)SoundGenerator::Synthesize("bad", std::span(&bad, 1)), std::invalid_argument);
    }
    EXPECT_THROW((void)SoundGenerator::Synthesize("none", {}), std::invalid_argument);
}

TEST(SoundGeneratorTest, ToneRejectsNonPositiveFrequencyAndLength) {
    EXPECT_THROW((void)SoundGenerator::Tone("t", 0.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW((void)SoundGenerator::Tone("t", 440.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW((void)SoundGenerator::Tone("t", 440.0f, -1.0f), std::invalid_argument);
}

// One Ogg page holding `body` as a single packet (no checksum: only the
// headers are read).
void AppendOggPage(std::vector<std::uint8_t>& out, std::uint64_t granule, std::uint32_t serial,
                   const std::vector<std::uint8_t>& body) {
    // Writes the lowest byte first, as Ogg stores its numbers: 11025 is 0x2B11, so put(11025, 8)
    // appends 0x11, 0x2B and six zeros.
    const auto put = [&out](std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    for (const char c : std::string("OggS")) out.push_back(static_cast<std::uint8_t>(c));
    put(0, 1);  // version
    put(0, 1);  // type
    put(granule, 8);
    put(serial, 4);
    put(0, 4);  // sequence
    put(0, 4);  // checksum
    put(1, 1);  // one segment
    // The single segment's length must fit in one byte and stay below 255, since 255 would mean
    // that the packet goes on in another segment. The longest body used here has 60 bytes.
    put(body.size(), 1);
    out.insert(out.end(), body.begin(), body.end());
}

TEST(AudioClipTest, OggVorbisLengthComesFromTheLastPageOfItsStream) {
    // The identification packet up to the sample rate: packet type 1, the codec name, a four-byte
    // version of zero and two channels.
    std::vector<std::uint8_t> identification{0x01, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    for (const std::uint32_t rate : {22050u, 0u}) {
        std::vector<std::uint8_t> header = identification;
        for (int i = 0; i < 4; ++i) header.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
        // Fills the packet up to the 30 bytes of a Vorbis identification header; the fields after
        // the rate stay zero.
        header.resize(30, 0);
        std::vector<std::uint8_t> file;
        AppendOggPage(file, 0, 7, header);
        // This page decides the length: 11025 samples at 22050 Hz are 0.5 s.
        AppendOggPage(file, 11025, 7, std::vector<std::uint8_t>(60, 0x55));
        AppendOggPage(file, ~0ull, 7, std::vector<std::uint8_t>(40, 0x55));  // a page where no packet ends
        // Counting this page would give 999999 / 22050, about 45 s, so pages must be matched by
        // serial number.
        AppendOggPage(file, 999999, 8, std::vector<std::uint8_t>(40, 0x55));  // another stream
        if (rate == 0) {
            // A rate of zero leaves nothing to divide the sample count by, so construction has to
            // fail.
            EXPECT_THROW(AudioClip("bad rate", file), Engine::DataError);
        } else {
            EXPECT_DOUBLE_EQ(AudioClip("ogg", file).length(), 0.5);
        }
    }
}

TEST(AudioClipTest, LoadReadsAWavFileAndNamesBadFiles) {
    const Testing::TempDir dir;
    const auto tone = SoundGenerator::Tone("tone", 440.0f, 0.3f);
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned to a caller that loads it.
        std::ofstream(dir.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return dir.Path() / name;
    };

    const auto loaded = AudioClip::Load(write("beep.wav", tone->encoded()));
    EXPECT_EQ(loaded->name(), "beep");
    // Exact equality is fair here because the file holds the same bytes as the generated clip.
    EXPECT_DOUBLE_EQ(loaded->length(), tone->length());

    // Catches the error by hand because EXPECT_THROW would check its type but not its text. An
    // exception of another type escapes and fails the test.
    const auto expectNamed = [](const std::filesystem::path& path) {
        try {
            (void)AudioClip::Load(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const Engine::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    };
    expectNamed(dir.Path() / "missing.wav");
    expectNamed(write("text.ogg", {'h', 'e', 'l', 'l', 'o'}));
    std::vector<std::uint8_t> truncated = tone->encoded();
    // Even a minimal PCM WAV header takes 44 bytes, so 30 end in the middle of it.
    truncated.resize(30);
    expectNamed(write("truncated.wav", truncated));
}

}  // namespace
