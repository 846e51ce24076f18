#pragma once
// HapticService: the short vibration of the gameplay (an explosive enemy's
// burst, a splitting enemy's split).
//
// PlayHaptic sets the haptics library's fallback preset to the injected one,
// then plays a constant vibration of HapticAmplitude, HapticFrequency and
// HapticDuration seconds from GameData; where the device cannot play that,
// the preset plays instead. Before Construct it does nothing.
//
// A plain object, created by the scene's container; GameData is borrowed
// and outlives it.

#include "engine/haptics/Haptics.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Utility {

class HapticService {
public:
    void Construct(const GameData::GameData& gameData, Engine::Haptics::HapticPreset presetType);

    void PlayHaptic() const;

private:
    const GameData::GameData* _gameData = nullptr;
    Engine::Haptics::HapticPreset _presetType = Engine::Haptics::HapticPreset::SoftImpact;
};

}  // namespace GameTemplate::Scripts::Utility
