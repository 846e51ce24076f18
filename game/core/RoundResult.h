#pragma once
// RoundResult: how one round ended, as the screen between rounds shows it
// and the records count it.

#include <string>

namespace GameTemplate::Gameplay {

// Which of the device's best values a round beat. A first round beats
// nothing: there was nothing to beat yet.
struct NewRecords {
    bool time = false;
    bool kills = false;
    bool level = false;

    [[nodiscard]] bool any() const { return time || kills || level; }
};

struct RoundResult {
    bool won = false;
    // Game time from the round's start to the player's death; a won round
    // lasted its whole countdown.
    float seconds = 0.0f;
    int kills = 0;
    int level = 1;
    NewRecords newRecords;
};

// Whole minutes and seconds, each at least two digits ("01:42"); the
// seconds are cut, not rounded, as the countdown shows them.
[[nodiscard]] std::string ClockText(float seconds);

}  // namespace GameTemplate::Gameplay
