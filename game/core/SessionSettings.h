#pragma once
// SessionSettings: the rounds won on this device, kept in the settings store
// under "SessionSettings.Victory" (absent means 0). The counter only grows,
// by one per victory; every round reads it when it starts. Another writer may
// have stored anything there: the counter reads clamped to 0 ... kMaxVictories,
// with a warning when it had to be clamped, so that arithmetic on it cannot
// overflow.
//
// Uses SettingsStore::Current(), so a store must be installed (the game
// installs one at start-up; tests install their own).

#include <string_view>

namespace GameTemplate::Gameplay {

class SessionSettings {
public:
    static constexpr std::string_view kVictoryKey = "SessionSettings.Victory";
    static constexpr int kMaxVictories = 1'000'000;

    [[nodiscard]] static int GetVictory();
    // Stores the counter (clamped as above) and saves the store to disk at once, so a victory
    // survives a crash in the seconds before the next round.
    static void SetVictory(int victoryNumber);
};

}  // namespace GameTemplate::Gameplay
