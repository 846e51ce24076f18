#include "engine/audio/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace Engine::Audio {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// `wave(t)` in -1..1 for t in seconds, scaled to 16 bits.
[[nodiscard]] std::shared_ptr<const AudioClip> Render(std::string name, double seconds,
                                                      const std::function<double(double)>& wave) {
    const auto count = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * SoundGenerator::kSampleRate)));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double value = std::clamp(wave(static_cast<double>(i) / SoundGenerator::kSampleRate), -1.0, 1.0);
        samples[i] = static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return AudioClip::FromSamples(std::move(name), samples, SoundGenerator::kSampleRate);
}

}  // namespace

std::shared_ptr<const AudioClip> SoundGenerator::Tone(std::string name, float frequency, float seconds,
                                                      Envelope envelope, float amplitude) {
    if (!(frequency > 0.0f)) throw std::invalid_argument(fmt::format("tone frequency {} of clip {}", frequency, name));
    if (!(seconds > 0.0f)) throw std::invalid_argument(fmt::format("tone length {} of clip {}", seconds, name));

    double attack = std::max(0.0f, envelope.attack);
    double release = std::max(0.0f, envelope.release);
    if (attack + release > seconds) {
        const double shrink = seconds / (attack + release);
        attack *= shrink;
        release *= shrink;
    }
    const double peak = std::clamp(amplitude, 0.0f, 1.0f);
    const double length = seconds;
    return Render(std::move(name), length, [=](double t) {
        double gain = 1.0;
        if (t < attack) gain = t / attack;
        if (length - t < release) gain = std::min(gain, (length - t) / release);
        return peak * gain * std::sin(kTwoPi * frequency * t);
    });
}

std::shared_ptr<const AudioClip> SoundGenerator::Click() {
    static const std::shared_ptr<const AudioClip> click = Render("Click", 0.012, [](double t) {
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
    static const std::shared_ptr<const AudioClip> pop = Render("SoftPop", kSeconds, [](double t) {
        const double glide = std::log(kEnd / kStart) / kSeconds;
        const double phase = kTwoPi * kStart * (std::exp(glide * t) - 1.0) / glide;
        const double attack = std::min(1.0, t / 0.004);
        return 0.5 * attack * std::exp(-t / 0.025) * std::sin(phase);
    });
    return pop;
}

}  // namespace Engine::Audio
