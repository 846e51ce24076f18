#include "game/core/data/ShootingData.h"

#include <cmath>
#include <limits>

namespace GameTemplate::Scripts::GameData {

void ShootingData::BulletDamage(float value) {
    // Converting a float outside the 16-bit range is undefined; a negative,
    // huge or NaN damage ends at the nearest end instead.
    constexpr float kLargest = std::numeric_limits<std::uint16_t>::max();
    const float whole = std::trunc(value);
    if (!(whole > 0.0f)) {
        _bulletDamage = 0;
    } else {
        _bulletDamage = static_cast<std::uint16_t>(whole < kLargest ? whole : kLargest);
    }
}

}  // namespace GameTemplate::Scripts::GameData
