#pragma once
// The kinds of skill card; levels are counted per kind. Does not travel in a
// record.

#include <cstdint>

namespace GameTemplate::Scripts::LevelUp {

enum class SkillType : std::int32_t {
    MachineGun = 0,
    PickupRadius = 1,
    HPHeal = 2,
    Laser = 3,
    BallShield = 4,
    ChainLighting = 5,
    Shockwave = 6,
    EXPGain = 7,
    Speed = 8,
    BlackHole = 9,
    HomingRocket = 10,
};

}  // namespace GameTemplate::Scripts::LevelUp
