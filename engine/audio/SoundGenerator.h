#pragma once
// SoundGenerator: short interface sounds made in memory, for a game that
// ships no sound files. Clips are mono 16-bit PCM at kSampleRate.
//
// Click() and SoftPop() are made once and shared for the life of the
// process; Tone() makes a new clip on every call. Main thread only.

#include <memory>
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

class SoundGenerator {
public:
    static constexpr int kSampleRate = 44100;

    // A sine of `frequency` Hz lasting `seconds` (rounded to whole samples,
    // at least one), peaking at `amplitude` in 0..1. std::invalid_argument
    // when frequency or seconds is not above 0.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Tone(std::string name, float frequency, float seconds,
                                                               Envelope envelope = {}, float amplitude = 0.5f);
    // A sharp tick of a few milliseconds.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Click();
    // A short, round blip that falls in pitch.
    [[nodiscard]] static std::shared_ptr<const AudioClip> SoftPop();
};

}  // namespace Engine::Audio
