#include "game/core/RoundResult.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace GameTemplate::Gameplay {

std::string ClockText(float seconds) {
    // Past a billion seconds the minutes would no longer fit an int.
    const int whole = std::isfinite(seconds) && seconds > 0.0f ? static_cast<int>(std::min(std::floor(seconds), 1e9f)) : 0;
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

}  // namespace GameTemplate::Gameplay
