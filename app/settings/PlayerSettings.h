#pragma once
// PlayerSettings: the choices a player makes in the settings popup, kept in
// the settings store so they survive a restart:
//   Settings.SoundVolume  float 0..1, default 0.8
//   Settings.SoundMuted   int 0/1,    default 0
//   Settings.Vibration    int 0/1,    default 1
//   Settings.ShowDebug    int 0/1,    default 0
// This class is the only writer of these keys; other code only reads them.
// Every change is saved at once and the sound choices reach the audio system
// at once (ApplyAudio does so at start-up). Main thread only.

#include <string_view>

namespace GameTemplate::Settings {

class PlayerSettings {
public:
    static constexpr std::string_view kSoundVolumeKey = "Settings.SoundVolume";
    static constexpr std::string_view kSoundMutedKey = "Settings.SoundMuted";
    static constexpr std::string_view kVibrationKey = "Settings.Vibration";
    static constexpr std::string_view kShowDebugKey = "Settings.ShowDebug";
    static constexpr float kDefaultSoundVolume = 0.8f;

    PlayerSettings() = delete;

    // Clamped to 0..1 both ways, so a hand-edited store cannot go out of range.
    [[nodiscard]] static float soundVolume();
    static void soundVolume(float volume);
    [[nodiscard]] static bool soundMuted();
    static void soundMuted(bool muted);
    [[nodiscard]] static bool vibration();
    static void vibration(bool enabled);

    // The HUD's debug read-outs: the stored choice, or on for the whole run
    // after ShowDebugForThisRun (the --debug option). Changing the choice
    // ends that override.
    [[nodiscard]] static bool showDebug();
    static void showDebug(bool shown);
    static void ShowDebugForThisRun(bool shown);

    // Gives the audio system of the current runtime the stored volume and mute.
    static void ApplyAudio();
};

}  // namespace GameTemplate::Settings
