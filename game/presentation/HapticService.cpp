/*
 * Plays one vibration, with its strength and length read from GameData at each call rather than
 * copied in Construct.
 */
#include "game/presentation/HapticService.h"

namespace GameTemplate::Scripts::Utility {

using Engine::Haptics::Haptics;

void HapticService::Construct(const GameData::GameData& gameData, Engine::Haptics::HapticPreset presetType) {
    _gameData = &gameData;
    _presetType = presetType;
}

void HapticService::PlayHaptic() const {
    if (_gameData == nullptr) return;
    // Set first, so the fallback is already in place when playback starts.
    Haptics::SetFallbackPreset(_presetType);
    Haptics::PlayConstant(_gameData->HapticAmplitude(), _gameData->HapticFrequency(), _gameData->HapticDuration());
}

}  // namespace GameTemplate::Scripts::Utility
