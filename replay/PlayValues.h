#pragma once
// PlayValues: the settings store's values that change how a run plays,
// which a replay carries in its header: the rounds won (the countdown and
// the spawner grow with them), the records (the results between rounds and
// the first round's controls hint read them), the debug read-outs (the time-scale slider
// sits among them), whether the round's first hints were shown, the
// consent answers and the simulated iPhone's
// tracking answer (whether questions come up first), and the cached
// advertising identifier (whether the analytics start asks for one).
// Sound, volume and vibration change nothing the simulation reads.

#include <vector>

#include "engine/storage/SettingsStore.h"
#include "replay/ReplayRecords.h"

namespace Replay {

// The values the store holds now; keys it lacks are left out.
[[nodiscard]] std::vector<StoredValue> TakePlayValues(const Engine::SettingsStore& store);
// Puts `values` into `store` (a playback's own, empty store).
void RestorePlayValues(const std::vector<StoredValue>& values, Engine::SettingsStore& store);

}  // namespace Replay
