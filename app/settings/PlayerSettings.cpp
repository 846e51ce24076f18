/*
 * Reads and writes the player's choices directly in the current settings store, with no cached
 * copy, so a getter sees what was last stored. Setters store and save, and the sound setters then
 * pass the result to the audio system. One flag kept outside the store can turn the debug display
 * on for a single run.
 */
#include "app/settings/PlayerSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsStore.h"

namespace GameTemplate::Settings {
namespace {

bool g_debugForThisRun = false;

Engine::SettingsStore& Store() { return Engine::SettingsStore::Current(); }

bool GetFlag(std::string_view key, bool defaultValue) { return Store().GetInt(key, defaultValue ? 1 : 0) != 0; }

void SetFlag(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
    Store().Save();
}

}  // namespace

float PlayerSettings::soundVolume() {
    return Engine::Mathf::Clamp01(Store().GetFloat(kSoundVolumeKey, kDefaultSoundVolume));
}

void PlayerSettings::soundVolume(float volume) {
    Store().SetFloat(kSoundVolumeKey, Engine::Mathf::Clamp01(volume));
    Store().Save();
    ApplyAudio();
}

bool PlayerSettings::soundMuted() { return GetFlag(kSoundMutedKey, false); }

void PlayerSettings::soundMuted(bool muted) {
    SetFlag(kSoundMutedKey, muted);
    ApplyAudio();
}

bool PlayerSettings::vibration() { return GetFlag(kVibrationKey, true); }

void PlayerSettings::vibration(bool enabled) { SetFlag(kVibrationKey, enabled); }

bool PlayerSettings::showDebug() { return g_debugForThisRun || GetFlag(kShowDebugKey, false); }

void PlayerSettings::showDebug(bool shown) {
    // showDebug() is true if either source is, so with the override left on, choosing false would
    // still read as true.
    g_debugForThisRun = false;
    SetFlag(kShowDebugKey, shown);
}

void PlayerSettings::ShowDebugForThisRun(bool shown) { g_debugForThisRun = shown; }

void PlayerSettings::ApplyAudio() {
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    // Without a runtime the choice is already stored and reaches the audio system at a later
    // ApplyAudio call.
    if (runtime == nullptr) return;
    auto& audio = runtime->System<Engine::Audio::AudioSystem>();
    audio.SetMasterVolume(soundVolume());
    audio.SetMuted(soundMuted());
}

}  // namespace GameTemplate::Settings
