#include "content/SoundRecipes.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/SoundGenerator.h"

namespace Content {
namespace {

using Engine::Audio::Envelope;
using Engine::Audio::SoundGenerator;
using Engine::Audio::SynthLayer;
using Engine::Audio::Waveform;
using GameTemplate::Scripts::Utility::SoundBank;
using GameTemplate::Scripts::Utility::SoundCue;
using GameTemplate::Scripts::Utility::SoundEffect;
using Layers = std::vector<SynthLayer>;

// Equal temperament from A4 = 440 Hz; 60 is middle C.
[[nodiscard]] float Note(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

// Synthesises the clip while the bank is being made. The volume, voice limit and gap are only
// stored beside it; nothing here applies them.
[[nodiscard]] SoundEffect Effect(std::string name, const Layers& layers, float volume, int maxVoices, float minGap) {
    return SoundEffect{SoundGenerator::Synthesize(std::move(name), layers), volume, maxVoices, minGap};
}

// Notes one after another, each `step` seconds after the last and ringing
// for `length`.
void AddMelody(Layers& layers, Waveform waveform, std::initializer_list<int> notes, float start, float step,
               float length, float amplitude) {
    // Appends to whatever the list already holds, so melodies can be stacked: LevelUp calls this
    // twice on one list. Empty `notes` add nothing.
    float at = start;
    for (const int note : notes) {
        // The second envelope value and the decay are fractions of `length`, so a shorter note
        // fades in proportion: 0.25 seconds gives 0.125 and 0.15. The fields must stay in this
        // order, as designated initialisers have to follow the order of declaration in SynthLayer.
        layers.push_back({.waveform = waveform,
                          .start = at,
                          .seconds = length,
                          .frequency = Note(note),
                          .amplitude = amplitude,
                          .envelope = {0.005f, length * 0.5f},
                          .decay = length * 0.6f});
        // The next start depends on `step` alone, so notes overlap whenever `length` is greater. A
        // step of 0.08 starts four notes at 0, 0.08, 0.16 and 0.24.
        at += step;
    }
}

// A run of single notes that closes on two held together. Three notes at a step of 0.13 put the
// closing pair at 0.39, and the whole ends at 1.09 seconds.
[[nodiscard]] Layers Jingle(std::initializer_list<int> notes, int finalNote, int finalHarmony, float step) {
    Layers layers;
    // Each note rings for 1.6 steps and so runs 0.6 of a step into what follows, the last one into
    // the closing pair. At a step of 0.13 that is 0.208 seconds, with 0.078 of overlap.
    AddMelody(layers, Waveform::Triangle, notes, 0.0f, step, step * 1.6f, 0.5f);
    // Where the next note of the run would fall. An empty run gives 0, and the pair would sound at
    // once.
    const float last = step * static_cast<float>(notes.size());
    for (const int note : {finalNote, finalHarmony}) {
        layers.push_back({.waveform = Waveform::Triangle,
                          .start = last,
                          .seconds = 0.7f,
                          .frequency = Note(note),
                          .amplitude = 0.4f,
                          .envelope = {0.01f, 0.35f}});
        // The same pitch again as a faint square, 0.06 against the triangle's 0.4: it adds
        // overtones without being heard as a voice of its own.
        layers.push_back({.waveform = Waveform::Square,
                          .start = last,
                          .seconds = 0.7f,
                          .frequency = Note(note),
                          .amplitude = 0.06f,
                          .envelope = {0.01f, 0.35f}});
    }
    return layers;
}

// Eight seconds at 120 beats a minute: A minor, F, C, G, a bar each, with a
// soft bass on the beats, a quiet arpeggio in eighths and a hi-hat tick
// between the beats. Every note ends inside the loop, so it repeats
// without a seam.
[[nodiscard]] std::shared_ptr<const Engine::Audio::AudioClip> MakeMusic() {
    // All times below derive from the beat: a bar is 4 * 0.5 = 2 seconds and the loop is 16 beats,
    // so four bars. Adding or removing a bar needs a matching change to kLoop.
    constexpr float kBeat = 0.5f;
    constexpr float kLoop = 16 * kBeat;
    // Note numbers as Note() takes them: `root` for the bass, `tones` for the arpeggio, written an
    // octave below where they sound.
    struct Chord {
        int root;
        std::array<int, 3> tones;
    };
    // The roots are A, F, C and G. The tones all lie between 55 and 65 whatever the root, which
    // keeps the arpeggio in one register as the chords change: from the first bar to the second
    // only 64 moves, to 65.
    const std::array<Chord, 4> bars{{{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}}};
    Layers layers;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + static_cast<float>(beat) * kBeat;
            // Sounds for 0.45 of the 0.5 second beat. The last one starts at 7.5 and ends at 7.95,
            // inside the loop.
            layers.push_back({.waveform = Waveform::Triangle,
                              .start = at,
                              .seconds = kBeat * 0.9f,
                              .frequency = Note(bars[bar].root),
                              .amplitude = 0.45f,
                              .envelope = {0.01f, 0.12f},
                              .decay = 0.35f});
            // The half beat of delay puts the tick midway between two bass notes; the last one
            // ends at 7.78.
            layers.push_back({.waveform = Waveform::Noise,
                              .start = at + kBeat * 0.5f,
                              .seconds = 0.03f,
                              .frequency = 9000.0f,
                              .amplitude = 0.05f,
                              .envelope = {0.001f, 0.02f}});
            for (int half = 0; half < 2; ++half) {
                // Eight eighths walk over three tones, so the index runs 0, 1, 2, 0, 1, 2, 0, 1
                // and starts again from 0 in the next bar. Adding 12 raises the tone an octave:
                // the first bar plays 69, 72 and 76.
                const int tone = bars[bar].tones[static_cast<std::size_t>((beat * 2 + half) % 3)] + 12;
                // Eighths are 0.25 seconds apart and sound for 0.225. The last ends at 7.975,
                // later than the last bass note or tick, so it is the one that limits any longer
                // notes.
                layers.push_back({.waveform = Waveform::Sine,
                                  .start = at + static_cast<float>(half) * kBeat * 0.5f,
                                  .seconds = kBeat * 0.45f,
                                  .frequency = Note(tone),
                                  .amplitude = 0.16f,
                                  .envelope = {0.005f, 0.1f},
                                  .decay = 0.12f});
            }
        }
    }
    // The length is given from the bars, not left to the last note: a clip that stopped at 7.975
    // would repeat 0.025 seconds early and drift off the beat.
    return SoundGenerator::Synthesize("Music", layers, kLoop);
}

[[nodiscard]] std::shared_ptr<const SoundBank> MakeBank() {
    auto bank = std::make_shared<SoundBank>();
    SoundBank& b = *bank;
    b[SoundCue::Shot] = Effect("Shot",
                               {{.waveform = Waveform::Square,
                                 .seconds = 0.07f,
                                 .frequency = 900.0f,
                                 .endFrequency = 380.0f,
                                 .amplitude = 0.35f,
                                 .envelope = {0.002f, 0.03f},
                                 .decay = 0.03f},
                                {.waveform = Waveform::Noise,
                                 .seconds = 0.03f,
                                 .frequency = 7000.0f,
                                 .amplitude = 0.2f,
                                 .envelope = {0.001f, 0.02f}}},
                               0.25f, 3, 0.05f);
    b[SoundCue::EnemyShot] = Effect("EnemyShot",
                                    {{.waveform = Waveform::Triangle,
                                      .seconds = 0.1f,
                                      .frequency = 520.0f,
                                      .endFrequency = 260.0f,
                                      .amplitude = 0.5f,
                                      .envelope = {0.003f, 0.05f}}},
                                    0.2f, 2, 0.08f);
    b[SoundCue::Hit] = Effect("Hit",
                              {{.waveform = Waveform::Noise,
                                .seconds = 0.05f,
                                .frequency = 4000.0f,
                                .amplitude = 0.5f,
                                .envelope = {0.001f, 0.03f},
                                .decay = 0.012f},
                               {.waveform = Waveform::Sine,
                                .seconds = 0.06f,
                                .frequency = 320.0f,
                                .endFrequency = 160.0f,
                                .amplitude = 0.5f,
                                .envelope = {0.002f, 0.03f}}},
                              0.3f, 3, 0.03f);
    b[SoundCue::PlayerHurt] = Effect("PlayerHurt",
                                     {{.waveform = Waveform::Square,
                                       .seconds = 0.18f,
                                       .frequency = 200.0f,
                                       .endFrequency = 90.0f,
                                       .amplitude = 0.35f,
                                       .envelope = {0.003f, 0.08f}},
                                      {.waveform = Waveform::Noise,
                                       .seconds = 0.12f,
                                       .frequency = 1500.0f,
                                       .amplitude = 0.4f,
                                       .envelope = {0.002f, 0.08f},
                                       .decay = 0.04f}},
                                     0.55f, 1, 0.25f);
    b[SoundCue::EnemyDeath] = Effect("EnemyDeath",
                                     {{.waveform = Waveform::Noise,
                                       .seconds = 0.14f,
                                       .frequency = 3000.0f,
                                       .endFrequency = 500.0f,
                                       .amplitude = 0.5f,
                                       .envelope = {0.002f, 0.06f},
                                       .decay = 0.05f},
                                      {.waveform = Waveform::Triangle,
                                       .seconds = 0.12f,
                                       .frequency = 480.0f,
                                       .endFrequency = 120.0f,
                                       .amplitude = 0.5f,
                                       .envelope = {0.002f, 0.05f}}},
                                     0.3f, 3, 0.04f);
    b[SoundCue::Explosion] = Effect("Explosion",
                                    {{.waveform = Waveform::Noise,
                                      .seconds = 0.7f,
                                      .frequency = 1400.0f,
                                      .endFrequency = 150.0f,
                                      .amplitude = 0.8f,
                                      .envelope = {0.003f, 0.3f},
                                      .decay = 0.2f},
                                     {.waveform = Waveform::Sine,
                                      .seconds = 0.5f,
                                      .frequency = 95.0f,
                                      .endFrequency = 35.0f,
                                      .amplitude = 0.8f,
                                      .envelope = {0.003f, 0.2f},
                                      .decay = 0.25f}},
                                    0.6f, 2, 0.1f);
    b[SoundCue::Laser] = Effect("Laser",
                                {{.waveform = Waveform::Saw,
                                  .seconds = 0.6f,
                                  .frequency = 1300.0f,
                                  .endFrequency = 500.0f,
                                  .amplitude = 0.3f,
                                  .envelope = {0.01f, 0.3f}},
                                 {.waveform = Waveform::Square,
                                  .seconds = 0.6f,
                                  .frequency = 1310.0f,
                                  .endFrequency = 505.0f,
                                  .amplitude = 0.15f,
                                  .envelope = {0.01f, 0.3f}}},
                                0.3f, 1, 0.2f);
    Layers crackle;
    for (const float at : {0.0f, 0.05f, 0.09f, 0.16f}) {
        crackle.push_back({.waveform = Waveform::Noise,
                           .start = at,
                           .seconds = 0.06f,
                           .frequency = 6500.0f,
                           .amplitude = 0.6f,
                           .envelope = {0.001f, 0.04f},
                           .decay = 0.015f});
    }
    crackle.push_back({.waveform = Waveform::Square,
                       .seconds = 0.25f,
                       .frequency = 70.0f,
                       .amplitude = 0.2f,
                       .envelope = {0.002f, 0.15f}});
    b[SoundCue::Lightning] = Effect("Lightning", crackle, 0.35f, 2, 0.1f);
    b[SoundCue::Rocket] = Effect("Rocket",
                                 {{.waveform = Waveform::Noise,
                                   .seconds = 0.4f,
                                   .frequency = 700.0f,
                                   .endFrequency = 2600.0f,
                                   .amplitude = 0.6f,
                                   .envelope = {0.04f, 0.2f}},
                                  {.waveform = Waveform::Saw,
                                   .seconds = 0.35f,
                                   .frequency = 140.0f,
                                   .endFrequency = 320.0f,
                                   .amplitude = 0.15f,
                                   .envelope = {0.03f, 0.2f}}},
                                 0.3f, 2, 0.1f);
    b[SoundCue::BlackHole] = Effect("BlackHole",
                                    {{.waveform = Waveform::Sine,
                                      .seconds = 1.3f,
                                      .frequency = 260.0f,
                                      .endFrequency = 40.0f,
                                      .amplitude = 0.7f,
                                      .envelope = {0.08f, 0.5f}},
                                     {.waveform = Waveform::Triangle,
                                      .seconds = 1.3f,
                                      .frequency = 131.0f,
                                      .endFrequency = 22.0f,
                                      .amplitude = 0.4f,
                                      .envelope = {0.08f, 0.5f}}},
                                    0.5f, 1, 0.3f);
    b[SoundCue::Pickup] = Effect("Pickup",
                                 {{.waveform = Waveform::Sine,
                                   .seconds = 0.05f,
                                   .frequency = Note(88),
                                   .amplitude = 0.5f,
                                   .envelope = {0.002f, 0.02f}},
                                  {.waveform = Waveform::Sine,
                                   .start = 0.04f,
                                   .seconds = 0.07f,
                                   .frequency = Note(93),
                                   .amplitude = 0.5f,
                                   .envelope = {0.002f, 0.04f}}},
                                 0.2f, 3, 0.03f);
    Layers levelUp;
    AddMelody(levelUp, Waveform::Triangle, {72, 76, 79, 84}, 0.0f, 0.08f, 0.25f, 0.5f);
    AddMelody(levelUp, Waveform::Square, {84, 88, 91, 96}, 0.0f, 0.08f, 0.2f, 0.06f);
    b[SoundCue::LevelUp] = Effect("LevelUp", levelUp, 0.5f, 1, 0.2f);
    b[SoundCue::CardPicked] = Effect("CardPicked",
                                     {{.waveform = Waveform::Square,
                                       .seconds = 0.05f,
                                       .frequency = Note(76),
                                       .amplitude = 0.3f,
                                       .envelope = {0.002f, 0.02f}},
                                      {.waveform = Waveform::Triangle,
                                       .start = 0.05f,
                                       .seconds = 0.14f,
                                       .frequency = Note(83),
                                       .amplitude = 0.5f,
                                       .envelope = {0.002f, 0.08f}}},
                                     0.45f, 1, 0.1f);
    b[SoundCue::Victory] = Effect("Victory", Jingle({72, 76, 79}, 84, 88, 0.13f), 0.6f, 1, 1.0f);
    b[SoundCue::Defeat] = Effect("Defeat", Jingle({67, 63, 60}, 48, 55, 0.2f), 0.6f, 1, 1.0f);
    // Lub-dub: two low thumps falling in pitch, the second a little softer.
    b[SoundCue::Heartbeat] = Effect("Heartbeat",
                                    {{.waveform = Waveform::Sine,
                                      .seconds = 0.14f,
                                      .frequency = 70.0f,
                                      .endFrequency = 42.0f,
                                      .amplitude = 0.9f,
                                      .envelope = {0.004f, 0.08f},
                                      .decay = 0.06f},
                                     {.waveform = Waveform::Sine,
                                      .start = 0.2f,
                                      .seconds = 0.16f,
                                      .frequency = 62.0f,
                                      .endFrequency = 38.0f,
                                      .amplitude = 0.7f,
                                      .envelope = {0.004f, 0.1f},
                                      .decay = 0.07f}},
                                    0.7f, 1, 0.3f);
    return bank;
}

}  // namespace

std::shared_ptr<const SoundBank> GameSoundBank() {
    // The first call makes every effect in one go, so it costs far more than later ones.
    // Initialisation of a function static is thread-safe, and if it throws, the next call tries
    // again.
    static const std::shared_ptr<const SoundBank> bank = MakeBank();
    return bank;
}

std::shared_ptr<const Engine::Audio::AudioClip> GameMusic() {
    // Returned by copy of the pointer, so a caller shares ownership of the one clip.
    static const std::shared_ptr<const Engine::Audio::AudioClip> music = MakeMusic();
    return music;
}

}  // namespace Content
