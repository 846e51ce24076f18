#pragma once
// PausePopup: the round's pause. While it exists the game's time holds (its
// template carries an Engine::GameTimeHold), so the countdown stands still.
// Resume closes it; Settings opens the settings popup above it; Main menu
// first asks, since the round is given up, and then navigates; Save replay
// runs the action the executable set (it keeps the run's replay where the
// player can send it with a bug report).

#include <functional>

#include "app/ui/popups/Popup.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::UI::Popups {

class PausePopup final : public Popup {
public:
    PausePopup(Layout layout, Engine::PrefabRef settingsPopup);

    void ResumeButtonPressed();
    void SettingsButtonPressed();
    void MainMenuButtonPressed();
    void SaveReplayButtonPressed();

    // What Save replay does; nothing until set. It must change nothing the
    // simulation reads: a replay of this run presses the button too.
    static void saveReplayAction(std::function<void()> action);

private:
    Engine::PrefabRef _settingsPopup;
};

}  // namespace GameTemplate::UI::Popups
