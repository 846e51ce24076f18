#pragma once
// PlayerRecords: what this device remembers of its rounds, in the settings
// store under fixed keys: the best time survived in a round, the most kills
// in a round, the highest level reached, the rounds played, the kills of all
// rounds together and the victories (the victory counter of SessionSettings,
// which the countdown reads too).
//
// Another writer may have stored anything under these keys: every value
// reads as at least 0 (a time that is not a number reads as 0), and the
// totals stop at the largest int rather than wrap.
//
// Uses SettingsStore::TryCurrent(): without a store nothing is kept and
// every record reads 0.

#include <string_view>

#include "game/core/RoundResult.h"

namespace GameTemplate::Gameplay {

struct Records {
    float bestSeconds = 0.0f;
    int mostKills = 0;
    int highestLevel = 0;
    int roundsPlayed = 0;
    int totalKills = 0;
    int victories = 0;
};

class PlayerRecords {
public:
    static constexpr std::string_view kBestTimeKey = "Records.BestTime";
    static constexpr std::string_view kMostKillsKey = "Records.MostKills";
    static constexpr std::string_view kHighestLevelKey = "Records.HighestLevel";
    static constexpr std::string_view kRoundsPlayedKey = "Records.RoundsPlayed";
    static constexpr std::string_view kTotalKillsKey = "Records.TotalKills";

    [[nodiscard]] static Records Get();
    // Counts an ended round in and saves the store at once, so the records
    // survive a crash before the next round; returns which best values it
    // beat. The victory itself is SessionSettings' to count.
    static NewRecords Add(const RoundResult& result);
};

}  // namespace GameTemplate::Gameplay
