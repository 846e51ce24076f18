#include "game/core/PlayerRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/storage/SettingsStore.h"
#include "game/core/SessionSettings.h"

namespace GameTemplate::Gameplay {
namespace {

int StoredCount(const Engine::SettingsStore& store, std::string_view key) {
    return std::max(store.GetInt(key, 0), 0);
}

// Adds without wrapping past the largest int.
int SaturatedSum(int total, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + std::max(amount, 0);
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

}  // namespace

Records PlayerRecords::Get() {
    const Engine::SettingsStore* store = Engine::SettingsStore::TryCurrent();
    if (store == nullptr) return {};
    const float best = store->GetFloat(kBestTimeKey, 0.0f);
    return {std::isfinite(best) ? std::max(best, 0.0f) : 0.0f,
            StoredCount(*store, kMostKillsKey),
            StoredCount(*store, kHighestLevelKey),
            StoredCount(*store, kRoundsPlayedKey),
            StoredCount(*store, kTotalKillsKey),
            SessionSettings::GetVictory()};
}

NewRecords PlayerRecords::Add(const RoundResult& result) {
    Engine::SettingsStore* store = Engine::SettingsStore::TryCurrent();
    if (store == nullptr) return {};
    const Records before = Get();
    const bool played = before.roundsPlayed > 0;
    const NewRecords beaten{played && result.seconds > before.bestSeconds, played && result.kills > before.mostKills,
                            played && result.level > before.highestLevel};
    store->SetFloat(kBestTimeKey, std::max(before.bestSeconds, result.seconds));
    store->SetInt(kMostKillsKey, std::max(before.mostKills, result.kills));
    store->SetInt(kHighestLevelKey, std::max(before.highestLevel, result.level));
    store->SetInt(kRoundsPlayedKey, SaturatedSum(before.roundsPlayed, 1));
    store->SetInt(kTotalKillsKey, SaturatedSum(before.totalKills, result.kills));
    store->Save();
    return beaten;
}

}  // namespace GameTemplate::Gameplay
