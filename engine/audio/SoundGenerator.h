#pragma once
// SoundGenerator: sounds made in memory, for a game that ships no sound
// files. Clips are mono 16-bit PCM at kSampleRate.
//
// Synthesize() mixes layers of a small synthesiser (oscillators and noise
// with pitch sweeps and envelopes) into one clip; a game keeps its own
// recipes of layers. Click() and SoftPop() are made once and shared for the
// life of the process; Tone() and Synthesize() make a new clip on every
// call. The same recipe always gives the same samples. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine::Audio {

// Linear fade in over `attack` seconds and out over the last `release`
// seconds; when both together exceed the tone, each is shortened in
// proportion.
struct Envelope {
    float attack = 0.005f;
    float release = 0.05f;
};

enum class Waveform : std::uint8_t { Sine, Triangle, Square, Saw, Noise };

// One voice of a synthesised clip. Its pitch glides exponentially from
// `frequency` to `endFrequency` over its length; for noise the frequency is
// how often a new random level is drawn (low values rumble, high ones hiss).
// Its level rises and falls by `envelope` and, with a `decay` above 0,
// falls exponentially from the end of the attack with that time constant.
struct SynthLayer {
    Waveform waveform = Waveform::Sine;
    float start = 0.0f;    // seconds from the clip's beginning, at least 0
    float seconds = 0.1f;  // above 0
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // 0 or less: no glide
    float amplitude = 0.5f;     // 0..1
    Envelope envelope{};
    float decay = 0.0f;  // seconds
};

class SoundGenerator {
public:
    static constexpr int kSampleRate = 44100;

    // A sine of `frequency` Hz lasting `seconds` (rounded to whole samples,
    // at least one), peaking at `amplitude` in 0..1. std::invalid_argument
    // when frequency or seconds is not above 0.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Tone(std::string name, float frequency, float seconds,
                                                               Envelope envelope = {}, float amplitude = 0.5f);
    // The layers mixed, lasting until the last one ends or `seconds`, which
    // is longer (a loop keeps its exact length so). A mix louder than full
    // scale is turned down as a whole instead of clipping.
    // std::invalid_argument naming the clip when there are no layers or a
    // layer's start, length or frequency is out of range.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Synthesize(std::string name, std::span<const SynthLayer> layers,
                                                                     float seconds = 0.0f);
    // A sharp tick of a few milliseconds.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Click();
    // A short, round blip that falls in pitch.
    [[nodiscard]] static std::shared_ptr<const AudioClip> SoftPop();
};

}  // namespace Engine::Audio
