/*
 * Turns vibration requests into two motor strengths and a length, then hands them to the installed
 * rumble function or, failing that, the input system. The static operations first look up the
 * current runtime's instance, which holds the fallback preset, the rumble function and the flag
 * for the one-time log line. Everything ends in TryRumble; a constant vibration reaches it
 * directly first and goes through Vibrate only as the fallback preset.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace Engine::Haptics {

namespace {

// The table in PresetRumble is indexed by the enumeration's values, so this count and the row
// order must follow HapticPreset.
constexpr std::size_t kPresetCount = 9;

// Not-a-number reads as 0, so that no motor gets an undefined strength.
[[nodiscard]] float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

const Haptics::Rumble& Haptics::PresetRumble(HapticPreset preset) {
    // Impacts are short knocks, heavier ones on the low-frequency motor and
    // sharper ones on the high-frequency motor; notifications last longer.
    static constexpr std::array<Rumble, kPresetCount> kPresets{{
        {0.0f, 0.35f, 40},   // Selection
        {0.35f, 0.6f, 150},  // Success
        {0.6f, 0.6f, 200},   // Warning
        {0.9f, 0.7f, 300},   // Failure
        {0.25f, 0.35f, 50},  // LightImpact
        {0.5f, 0.5f, 70},    // MediumImpact
        {0.9f, 0.6f, 90},    // HeavyImpact
        {0.2f, 0.9f, 50},    // RigidImpact
        {0.5f, 0.15f, 80},   // SoftImpact
    }};
    const auto index = static_cast<std::size_t>(preset);
    // A cast can put any value up to 255 into the enumeration's byte, and 9 would already read
    // past the table.
    if (index >= kPresetCount) throw std::invalid_argument(fmt::format("unknown haptic preset {}", index));
    return kPresets[index];
}

Haptics* Haptics::Current() {
    Runtime* const runtime = Runtime::TryCurrent();
    return runtime == nullptr ? nullptr : &runtime->System<Haptics>();
}

// The lookup is made only for its exception, so a bad preset is refused here, even without a
// runtime, and not at a later PlayConstant.
void Haptics::SetFallbackPreset(HapticPreset preset) {
    (void)PresetRumble(preset);
    if (Haptics* const haptics = Current()) haptics->m_fallbackPreset = preset;
}

HapticPreset Haptics::fallbackPreset() {
    const Haptics* const haptics = Current();
    return haptics == nullptr ? kDefaultFallbackPreset : haptics->m_fallbackPreset;
}

void Haptics::PlayConstant(float amplitude, float frequency, float seconds) {
    Haptics* const haptics = Current();
    // Written as negated comparisons so that not-a-number is turned away too.
    if (haptics == nullptr || !(amplitude > 0.0f) || !(seconds > 0.0f)) return;
    const float strength = Clamp01(amplitude);
    const float balance = Clamp01(frequency);
    // Below the middle the high motor fades in, above it the low motor fades out: amplitude 0.8 at
    // frequency 0.25 gives low 0.8 * min(1, 1.5) = 0.8 and high 0.8 * 0.5 = 0.4. The cap of one
    // hour keeps the milliseconds within int, even for an infinite length.
    const Rumble constant{strength * std::min(1.0f, 2.0f * (1.0f - balance)), strength * std::min(1.0f, 2.0f * balance),
                          static_cast<int>(std::lround(std::min(seconds, 3600.0f) * 1000.0f))};
    if (seconds >= kShortestConstantSeconds && haptics->TryRumble(constant)) return;
    haptics->Vibrate(PresetRumble(haptics->m_fallbackPreset));
}

void Haptics::PlayPreset(HapticPreset preset) {
    const Rumble& rumble = PresetRumble(preset);
    if (Haptics* const haptics = Current()) haptics->Vibrate(rumble);
}

void Haptics::DefaultVibration() {
    static constexpr Rumble kDefault{1.0f, 1.0f, 400};
    if (Haptics* const haptics = Current()) haptics->Vibrate(kDefault);
}

void Haptics::UseRumble(RumbleFunction rumble) {
    if (Haptics* const haptics = Current()) haptics->m_rumble = std::move(rumble);
}

bool Haptics::TryRumble(const Rumble& rumble) {
    if (m_rumble) return m_rumble(rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
    // Asking for the input system would create one; a run without it has no
    // controller anyway.
    Input::InputSystem* const input = Runtime::Current().FindSystem<Input::InputSystem>();
    return input != nullptr && input->Rumble(rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
}

void Haptics::Vibrate(const Rumble& rumble) {
    // TryRumble comes first, so a controller plugged in after the message still rumbles.
    if (TryRumble(rumble) || m_reportedNoController) return;
    m_reportedNoController = true;
    Log::Info("No game controller that can rumble: vibrations are skipped.");
}

}  // namespace Engine::Haptics
