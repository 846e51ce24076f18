#pragma once
// The vibration preset a device falls back on where it cannot play the
// game's own constant vibration; the gameplay installer binds the preset
// the haptic service uses.

#include <cstdint>

namespace GameTemplate::Gameplay {

enum class HapticPresetType : std::int32_t {
    LightImpact = 0,
    MediumImpact = 1,
    HeavyImpact = 2,
    RigidImpact = 3,
    SoftImpact = 4,
};

}  // namespace GameTemplate::Gameplay
