#include "app/ui/popups/SettingsPopup.h"

#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/settings/PlayerSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace GameTemplate::UI::Popups {
namespace {

using Settings::PlayerSettings;

void ShowText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) {
    // Runs every frame, so an unchanged text is not assigned again, and a label that is gone is
    // skipped.
    if (Engine::UI::Text* shown = label.get(); shown != nullptr && shown->text() != text) shown->text(text);
}

std::string OnOff(bool on) { return on ? "On" : "Off"; }

// Without a device the mute still switches, but nothing would be heard.
std::string SoundState() {
    const auto* audio = Engine::Runtime::Current().FindSystem<Engine::Audio::AudioSystem>();
    if (audio != nullptr && audio->deviceMissing()) return "Sound: no device";
    return PlayerSettings::soundMuted() ? "Sound: Muted" : "Sound: On";
}

}  // namespace

SettingsPopup::SettingsPopup(Layout layout, Labels labels, std::function<void()> showPrivacy)
    : Popup(std::move(layout)), _labels(std::move(labels)), _showPrivacy(std::move(showPrivacy)) {}

void SettingsPopup::VolumeDownButtonPressed() { StepVolume(-kVolumeStep); }

void SettingsPopup::VolumeUpButtonPressed() { StepVolume(kVolumeStep); }

// Kept on whole tenths, so ten presses always reach the end.
void SettingsPopup::StepVolume(float step) {
    if (isHidden()) return;
    // Rounding also pulls an odd stored value onto the grid: 0.73 plus 0.1 gives 8.3 tenths,
    // rounded to 8, so 0.8 is stored.
    const float tenths = std::round((PlayerSettings::soundVolume() + step) / kVolumeStep);
    PlayerSettings::soundVolume(tenths * kVolumeStep);
}

void SettingsPopup::SoundButtonPressed() {
    if (!isHidden()) PlayerSettings::soundMuted(!PlayerSettings::soundMuted());
}

void SettingsPopup::VibrationButtonPressed() {
    if (!isHidden()) PlayerSettings::vibration(!PlayerSettings::vibration());
}

void SettingsPopup::DebugButtonPressed() {
    if (!isHidden()) PlayerSettings::showDebug(!PlayerSettings::showDebug());
}

void SettingsPopup::PrivacyButtonPressed() {
    // The callback is tested because calling an empty std::function throws.
    if (!isHidden() && _showPrivacy) _showPrivacy();
}

void SettingsPopup::ShowValues() {
    const long percent = std::lround(PlayerSettings::soundVolume() * 100.0f);
    ShowText(_labels.volume, fmt::format("Volume {}%", percent));
    ShowText(_labels.sound, SoundState());
    ShowText(_labels.vibration, "Vibration: " + OnOff(PlayerSettings::vibration()));
    ShowText(_labels.debug, "Show debug read-outs: " + OnOff(PlayerSettings::showDebug()));
}

}  // namespace GameTemplate::UI::Popups
