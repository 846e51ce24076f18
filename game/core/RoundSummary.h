#pragma once
// RoundSummary: what the rounds of this run report in the run summary:
// "rounds_won" and "rounds_lost" (rounds of this run that ended in a victory
// or in the player's death) and "countdown_start" (the countdown the latest
// round started with). All three are present from the first round on.
// "round_seconds", the game time the latest ended round lasted from its start
// to its victory or the player's death, joins them once a round has ended.
//
// It also keeps, for the screens between rounds, the number of the round
// being played and how the latest round ended: its game time from start to
// end, the kills of the round ("kills" of the run summary since the round
// started, counted when asked, so the moment a won round plays on after its
// end counts too) and the level reached ("level"). A round that is left
// without an end (back to the menu) leaves no result.

#include <optional>

namespace GameTemplate::Gameplay {

struct RoundResult {
    bool won = false;
    float seconds = 0.0f;
    int kills = 0;
    int level = 1;
};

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
