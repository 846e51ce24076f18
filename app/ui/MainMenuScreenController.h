#pragma once
// MainMenuScreenController: the screen of the main-menu state. Its press
// handlers are bound to the screen template's buttons.

#include <utility>

#include "app/ui/ScreenController.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::UI {

class MainMenuScreenController final : public ScreenController {
public:
    // `testPopup`: a Popup template shown by ShowTestPopup.
    explicit MainMenuScreenController(Engine::PrefabRef testPopup) : _testPopup(std::move(testPopup)) {}

    void StartPlaying();
    // Shows the test popup, waiting behind one already shown.
    void ShowTestPopup();

private:
    Engine::PrefabRef _testPopup;
};

}  // namespace GameTemplate::UI
