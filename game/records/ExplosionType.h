#pragma once
// The pooled visual effects of the explosion service; each kind has a pool of
// its own. Does not travel in a record.

#include <cstdint>

namespace GameTemplate::Scripts::Utility {

enum class ExplosionType : std::int32_t {
    Explosion = 0,
    ExplosionSimple = 1,
    ExplosionFire = 2,
    Lighting = 3,
    Laser = 4,
    HomingRocket = 5,
};

}  // namespace GameTemplate::Scripts::Utility
