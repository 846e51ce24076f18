#pragma once
// Haptics: short vibrations, played as rumble on the first game controller
// (InputSystem::Rumble).
//
// A constant vibration maps its amplitude onto the motors' strength, its
// frequency onto the balance between the low-frequency (0) and the
// high-frequency (1) motor (0.5 runs both at full amplitude) and its length
// onto the rumble's time. Where the controller cannot play that form, the
// fallback preset plays instead: when the vibration is shorter than a rumble
// motor can render (kShortestConstantSeconds) or the controller rejects it.
// Presets are a fixed table of strengths and lengths. Each rumble replaces
// the one before.
//
// Without a controller that rumbles nothing happens, and the first attempt
// in a run logs one info line.
//
// The operations are static and act on the current runtime's Haptics (its
// state lives as long as the runtime); without a runtime they do nothing.
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Runtime.h"

namespace Engine::Haptics {

enum class HapticPreset : std::uint8_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

// Both motors' strengths in 0..1 and the length in milliseconds; returns
// whether a controller played it.
using RumbleFunction = std::function<bool(float lowFrequency, float highFrequency, int milliseconds)>;

class Haptics final : public IRuntimeSystem {
public:
    // Rumble motors take a few tens of milliseconds to spin up; shorter
    // constant vibrations could not be felt.
    static constexpr float kShortestConstantSeconds = 0.04f;
    static constexpr HapticPreset kDefaultFallbackPreset = HapticPreset::SoftImpact;

    // std::invalid_argument for a value outside the enumeration.
    static void SetFallbackPreset(HapticPreset preset);
    [[nodiscard]] static HapticPreset fallbackPreset();

    // `amplitude` and `frequency` are clamped to 0..1; an amplitude or a
    // length of 0 or less plays nothing.
    static void PlayConstant(float amplitude, float frequency, float seconds);
    // std::invalid_argument for a value outside the enumeration.
    static void PlayPreset(HapticPreset preset);
    // The platform's plain vibration: both motors at full strength.
    static void DefaultVibration();

    // Replaces how a rumble reaches the controller (by default the current
    // runtime's InputSystem; nullptr restores that). For tests.
    static void UseRumble(RumbleFunction rumble);

    Haptics() = default;

private:
    struct Rumble {
        float lowFrequency;
        float highFrequency;
        int milliseconds;
    };

    [[nodiscard]] static Haptics* Current();
    [[nodiscard]] static const Rumble& PresetRumble(HapticPreset preset);
    [[nodiscard]] bool TryRumble(const Rumble& rumble);
    // Plays `rumble`, or reports the missing controller.
    void Vibrate(const Rumble& rumble);

    HapticPreset m_fallbackPreset = kDefaultFallbackPreset;
    RumbleFunction m_rumble;
    bool m_reportedNoController = false;
};

}  // namespace Engine::Haptics
