#pragma once
// SettingsPopup: the player's settings (PlayerSettings): sound volume in
// tenths, mute, vibration, "Show debug read-outs", and a Privacy entry that
// asks the consent questions again. Its labels follow the stored values every
// frame, so a change made elsewhere (the M key, F3) shows at once.

#include <functional>

#include "app/ui/popups/Popup.h"

namespace Engine::UI {
class Text;
}

namespace GameTemplate::UI::Popups {

class SettingsPopup final : public Popup {
public:
    static constexpr float kVolumeStep = 0.1f;

    struct Labels {
        Engine::WeakRef<Engine::UI::Text> volume;
        Engine::WeakRef<Engine::UI::Text> sound;
        Engine::WeakRef<Engine::UI::Text> vibration;
        Engine::WeakRef<Engine::UI::Text> debug;
    };

    // `showPrivacy` may be empty (the entry then does nothing).
    SettingsPopup(Layout layout, Labels labels, std::function<void()> showPrivacy);

    void VolumeDownButtonPressed();
    void VolumeUpButtonPressed();
    void SoundButtonPressed();
    void VibrationButtonPressed();
    void DebugButtonPressed();
    void PrivacyButtonPressed();

protected:
    void Awake() override { ShowValues(); }
    void Update() override { ShowValues(); }

private:
    void StepVolume(float step);
    void ShowValues();

    Labels _labels;
    std::function<void()> _showPrivacy;
};

}  // namespace GameTemplate::UI::Popups
