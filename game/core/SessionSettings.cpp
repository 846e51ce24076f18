/*
 * Reads and writes the victory counter in the current settings store, limiting it in both
 * directions. Reading leaves an out-of-range stored value as it is and corrects only the result.
 */
#include "game/core/SessionSettings.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace GameTemplate::Gameplay {

int SessionSettings::GetVictory() {
    const int stored = Engine::SettingsStore::Current().GetInt(kVictoryKey, 0);
    // A stored -5 reads as 0, and 2000000 reads as 1000000.
    const int victories = std::clamp(stored, 0, kMaxVictories);
    // Every round reads the counter: one warning per stored value is enough.
    static std::optional<int> s_warnedAbout;
    // Remembers only the last value warned about, so a different out-of-range value warns again.
    if (victories != stored && s_warnedAbout != stored) {
        s_warnedAbout = stored;
        Engine::Log::Warning(fmt::format("The stored victory counter \"{}\" is {}, outside 0 to {}; using {}", kVictoryKey,
                                         stored, kMaxVictories, victories));
    }
    return victories;
}

void SessionSettings::SetVictory(int victoryNumber) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetInt(kVictoryKey, std::clamp(victoryNumber, 0, kMaxVictories));
    store.Save();
}

}  // namespace GameTemplate::Gameplay
