#pragma once
// RoundSummary: what the rounds of this run report in the run summary:
// "rounds_won" and "rounds_lost" (rounds of this run that ended in a victory
// or in the player's death) and "countdown_start" (the countdown the latest
// round started with). All three are present from the first round on.

namespace GameTemplate::Gameplay {

class RoundSummary {
public:
    static void RoundStarted(float countdownSeconds);
    static void RoundWon();
    static void RoundLost();
};

}  // namespace GameTemplate::Gameplay
