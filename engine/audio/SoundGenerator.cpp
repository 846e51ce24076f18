/*
 * Turns formulas into clips by evaluating a waveform once per sample. Tone wraps its arguments in
 * a single layer for Synthesize, which checks the layers, adds them into one buffer of doubles,
 * scales that down if it is too loud and hands it to Render for 16-bit conversion. Click and
 * SoftPop skip the layers and reach Render through RenderOverTime. Noise is computed from a seed
 * and a step number, so no random state is kept between calls.
 */
#include "engine/audio/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <span>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace Engine::Audio {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Whole samples, at least one.
[[nodiscard]] std::size_t SampleCount(double seconds) {
    // Rounds to the nearest sample: 0.012 s at 44100 Hz is 529.2, so 529.
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * SoundGenerator::kSampleRate)));
}

// `wave(i)` in -1..1 for the sample i, scaled to 16 bits.
[[nodiscard]] std::shared_ptr<const AudioClip> Render(std::string name, double seconds,
                                                      const std::function<double(std::size_t)>& wave) {
    std::vector<std::int16_t> samples(SampleCount(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The clamp keeps the cast within 16 bits; full scale is symmetric, -32767 to 32767.
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(wave(i), -1.0, 1.0) * 32767.0));
    }
    return AudioClip::FromSamples(std::move(name), samples, SoundGenerator::kSampleRate);
}

// A sound at `t` seconds, for the fixed sounds written as functions of time.
[[nodiscard]] std::shared_ptr<const AudioClip> RenderOverTime(std::string name, double seconds,
                                                              const std::function<double(double)>& wave) {
    return Render(std::move(name), seconds,
                  [&](std::size_t i) { return wave(static_cast<double>(i) / SoundGenerator::kSampleRate); });
}

// A random level in -1..1 for the `index`th step of a noise layer, the
// same for the same seed and step whatever order they are asked in.
[[nodiscard]] double NoiseLevel(std::uint32_t seed, std::int64_t index) {
    // Hashes seed and step instead of drawing from a generator, so neighbouring samples can ask
    // for the same step again and get the same level. Unsigned arithmetic makes the overflow wrap.
    auto x = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(seed) << 32);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 53 bits fit a double exactly; divided by 2^52 they span 0 to just under 2, and
    // subtracting 1 centres them.
    return static_cast<double>(x >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

// The waveform at `cycles` periods from its start.
[[nodiscard]] double Oscillator(Waveform waveform, double cycles, std::uint32_t seed) {
    const double fraction = cycles - std::floor(cycles);
    switch (waveform) {
        case Waveform::Sine: return std::sin(kTwoPi * cycles);
        // Starts at its peak: fraction 0 gives 1, 0.25 gives 0, 0.5 gives -1.
        case Waveform::Triangle: return 4.0 * std::abs(fraction - 0.5) - 1.0;
        case Waveform::Square: return fraction < 0.5 ? 1.0 : -1.0;
        case Waveform::Saw: return 2.0 * fraction - 1.0;
        case Waveform::Noise: {
            // Levels joined by straight lines: softer than held steps.
            const auto step = static_cast<std::int64_t>(std::floor(cycles));
            return std::lerp(NoiseLevel(seed, step), NoiseLevel(seed, step + 1), fraction);
        }
    }
    return 0.0;
}

// Adds `layer` into `out`, whose first sample is the layer's start.
void AddLayer(const SynthLayer& layer, std::uint32_t seed, std::span<double> out) {
    const double length = layer.seconds;
    double attack = std::max(0.0f, layer.envelope.attack);
    double release = std::max(0.0f, layer.envelope.release);
    // With the default envelope a 0.011 s layer has 0.055 s of fades, so both shrink to a fifth:
    // 0.001 s in and 0.01 s out, meeting without overlap.
    if (attack + release > length) {
        const double shrink = length / (attack + release);
        attack *= shrink;
        release *= shrink;
    }
    const double peak = std::clamp(layer.amplitude, 0.0f, 1.0f);
    const double startFrequency = layer.frequency;
    const double ratio = layer.endFrequency > 0.0f ? layer.endFrequency / startFrequency : 1.0;
    // The phase is the integral of the gliding frequency, so the glide has
    // no jumps.
    const double glide = std::log(ratio) / length;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SoundGenerator::kSampleRate;
        // Integrating f * e^(glide * t) gives f * (e^(glide * t) - 1) / glide. A glide of zero
        // would divide zero by zero, so a steady pitch takes the plain product; expm1 keeps
        // precision when the exponent is tiny.
        const double cycles = std::abs(glide) < 1e-12 ? startFrequency * t : startFrequency * std::expm1(glide * t) / glide;
        double gain = 1.0;
        // An attack of 0 never enters this branch, as t is not negative, so there is no division
        // by zero.
        if (t < attack) gain = t / attack;
        if (length - t < release) gain = std::min(gain, (length - t) / release);
        if (layer.decay > 0.0f && t > attack) gain *= std::exp(-(t - attack) / layer.decay);
        out[i] += peak * gain * Oscillator(layer.waveform, cycles, seed);
    }
}

}  // namespace

std::shared_ptr<const AudioClip> SoundGenerator::Tone(std::string name, float frequency, float seconds,
                                                      Envelope envelope, float amplitude) {
    // Written as a negated comparison so that NaN is refused too; infinity passes here and is
    // refused by Synthesize.
    if (!(frequency > 0.0f)) throw std::invalid_argument(fmt::format("tone frequency {} of clip {}", frequency, name));
    if (!(seconds > 0.0f)) throw std::invalid_argument(fmt::format("tone length {} of clip {}", seconds, name));
    const SynthLayer tone{.waveform = Waveform::Sine, .seconds = seconds, .frequency = frequency, .amplitude = amplitude,
                          .envelope = envelope};
    return Synthesize(std::move(name), std::span(&tone, 1));
}

std::shared_ptr<const AudioClip> SoundGenerator::Synthesize(std::string name, std::span<const SynthLayer> layers,
                                                            float seconds) {
    if (layers.empty()) throw std::invalid_argument(fmt::format("clip {} has no layers", name));
    // A length that is not finite counts as 0, leaving the layers alone to set the clip's length.
    double length = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    for (const SynthLayer& layer : layers) {
        // Every layer is checked before the buffer is sized, since a NaN or infinite time would
        // make the sample count meaningless.
        if (!(layer.start >= 0.0f) || !std::isfinite(layer.start) || !(layer.seconds > 0.0f) || !std::isfinite(layer.seconds) ||
            !(layer.frequency > 0.0f) || !std::isfinite(layer.frequency) || !std::isfinite(layer.endFrequency)) {
            throw std::invalid_argument(fmt::format("a layer of clip {} starts at {} s, lasts {} s at {} Hz", name,
                                                    layer.start, layer.seconds, layer.frequency));
        }
        length = std::max(length, static_cast<double>(layer.start) + layer.seconds);
    }

    const std::size_t count = SampleCount(length);
    std::vector<double> mix(count, 0.0);
    std::uint32_t noiseSeed = 0;
    for (const SynthLayer& layer : layers) {
        const auto first = static_cast<std::size_t>(std::lround(static_cast<double>(layer.start) * kSampleRate));
        // Start and length are rounded separately and can overshoot the buffer by one: 10.5
        // samples in, lasting 10.5, becomes 11 + 11 = 22 against a total of 21, so the layer is
        // cut to 10.
        const std::size_t samples = std::min(SampleCount(layer.seconds), count - std::min(count, first));
        // Each layer gets its own seed from its position, so two noise layers differ; reordering
        // the layers changes their noise.
        AddLayer(layer, ++noiseSeed, std::span(mix).subspan(first, samples));
    }
    double peak = 0.0;
    for (const double value : mix) peak = std::max(peak, std::abs(value));
    // Two layers that peak together at 0.8 reach 1.6, so everything is scaled by 0.625. Quieter
    // mixes are not raised.
    const double gain = peak > 1.0 ? 1.0 / peak : 1.0;
    return Render(std::move(name), length, [&](std::size_t i) { return mix[i] * gain; });
}

std::shared_ptr<const AudioClip> SoundGenerator::Click() {
    // By the end of the 12 ms the decay has brought the level from 0.6 to about 0.005, so the cut
    // is barely audible.
    static const std::shared_ptr<const AudioClip> click = RenderOverTime("Click", 0.012, [](double t) {
        return 0.6 * std::exp(-t / 0.0025) * std::sin(kTwoPi * 2400.0 * t);
    });
    return click;
}

std::shared_ptr<const AudioClip> SoundGenerator::SoftPop() {
    // The pitch glides exponentially from 520 Hz down to 180 Hz; the phase
    // is the integral of that frequency so the glide has no jumps.
    constexpr double kSeconds = 0.08;
    constexpr double kStart = 520.0;
    constexpr double kEnd = 180.0;
    static const std::shared_ptr<const AudioClip> pop = RenderOverTime("SoftPop", kSeconds, [](double t) {
        const double glide = std::log(kEnd / kStart) / kSeconds;
        const double phase = kTwoPi * kStart * (std::exp(glide * t) - 1.0) / glide;
        // The 4 ms ramp softens the onset, while the 25 ms decay leaves about 0.02 of the level at
        // the end.
        const double attack = std::min(1.0, t / 0.004);
        return 0.5 * attack * std::exp(-t / 0.025) * std::sin(phase);
    });
    return pop;
}

}  // namespace Engine::Audio
