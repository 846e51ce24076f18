#pragma once
// PausePopup: the round's pause. While it exists the game's time holds (its
// template carries an Engine::GameTimeHold), so the countdown stands still.
// Resume closes it; Settings opens the settings popup above it; Main menu
// first asks, since the round is given up, and then navigates.

#include "app/ui/popups/Popup.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::UI::Popups {

class PausePopup final : public Popup {
public:
    PausePopup(Layout layout, Engine::PrefabRef settingsPopup);

    void ResumeButtonPressed();
    void SettingsButtonPressed();
    void MainMenuButtonPressed();

private:
    Engine::PrefabRef _settingsPopup;
};

}  // namespace GameTemplate::UI::Popups
