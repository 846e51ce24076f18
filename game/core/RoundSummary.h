#pragma once
// RoundSummary: what the rounds of this run report in the run summary:
// "rounds_won" and "rounds_lost" (rounds of this run that ended in a victory
// or in the player's death) and "countdown_start" (the countdown the latest
// round started with). All three are present from the first round on.
// "round_seconds", the game time the latest ended round lasted from its start
// to the player's death, or its whole countdown when it was won, joins them
// once a round has ended.
//
// It also keeps, for the screens between rounds, the number of the round
// being played and how the latest round ended, taken at its end: its length
// as above, the kills of the round ("kills" of the run summary
// since the round started), the level reached ("level") and the records it
// beat. The end counts the round into PlayerRecords. A round that is left
// without an end (back to the menu) leaves no result and no record.

#include <optional>

#include "game/core/RoundResult.h"

namespace GameTemplate::Gameplay {

class RoundSummary {
public:
    static void RoundStarted(float countdownSeconds);
    static void RoundWon();
    static void RoundLost();

    // 1 for the first round of the run; counts the rounds that ended before.
    [[nodiscard]] static int RoundNumber();
    // The round in play once it has ended, until the next one starts.
    [[nodiscard]] static std::optional<RoundResult> LastResult();
};

}  // namespace GameTemplate::Gameplay
