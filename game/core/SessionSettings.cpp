#include "game/core/SessionSettings.h"

#include "engine/storage/SettingsStore.h"

namespace GameTemplate::Gameplay {

int SessionSettings::GetVictory() { return Engine::SettingsStore::Current().GetInt(kVictoryKey, 0); }

void SessionSettings::SetVictory(int victoryNumber) {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetInt(kVictoryKey, victoryNumber);
    store.Save();
}

}  // namespace GameTemplate::Gameplay
