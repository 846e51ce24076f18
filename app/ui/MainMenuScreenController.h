#pragma once
// MainMenuScreenController: the screen of the main-menu state. Its press
// handlers are bound to the screen template's buttons: Play, Settings, Quit
// (which asks first; the screen's back button) and the test popup.

#include <utility>

#include "app/ui/ScreenController.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::UI {

class MainMenuScreenController final : public ScreenController {
public:
    // `testPopup`: a Popup template shown by ShowTestPopup; `settingsPopup`:
    // the settings popup shown by ShowSettings.
    explicit MainMenuScreenController(Engine::PrefabRef testPopup, Engine::PrefabRef settingsPopup = {})
        : _testPopup(std::move(testPopup)), _settingsPopup(std::move(settingsPopup)) {}

    void StartPlaying();
    // Shows the test popup, waiting behind one already shown.
    void ShowTestPopup();
    void ShowSettings();
    // Asks whether to quit; yes ends the program.
    void Quit();

private:
    Engine::PrefabRef _testPopup;
    Engine::PrefabRef _settingsPopup;
};

}  // namespace GameTemplate::UI
