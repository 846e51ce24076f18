#include "replay/ReplayRecords.h"

#include <bit>

#include <fmt/format.h>

namespace Replay {

std::optional<std::string> FirstDifference(const StateCheck& recorded, const StateCheck& now) {
    const auto differs = [](std::string_view name, const auto& value, const auto& was) {
        return fmt::format("{} {}, recorded {}", name, value, was);
    };
    if (now.second != recorded.second) return differs("second", now.second, recorded.second);
    if (now.playerPresent != recorded.playerPresent)
        return fmt::format("player {}, recorded {}", now.playerPresent ? "present" : "absent",
                           recorded.playerPresent ? "present" : "absent");
    // Bits, not values: a replay reproduces every float exactly.
    const auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    if (!same(now.playerX, recorded.playerX) || !same(now.playerY, recorded.playerY))
        return fmt::format("player position ({}, {}), recorded ({}, {})", now.playerX, now.playerY, recorded.playerX,
                           recorded.playerY);
    if (!same(now.playerHp, recorded.playerHp)) return differs("player hit points", now.playerHp, recorded.playerHp);
    if (now.liveEnemies != recorded.liveEnemies) return differs("live enemies", now.liveEnemies, recorded.liveEnemies);
    if (now.kills != recorded.kills) return differs("kills", now.kills, recorded.kills);
    if (now.level != recorded.level) return differs("level", now.level, recorded.level);
    if (now.randomState != recorded.randomState)
        return fmt::format("random number generator state {:016x}, recorded {:016x}", now.randomState, recorded.randomState);
    return std::nullopt;
}

}  // namespace Replay
