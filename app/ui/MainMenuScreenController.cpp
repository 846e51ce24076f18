/*
 * Carries out the main menu's button presses, either by switching the game state or by opening a
 * popup through the application instance.
 */
#include "app/ui/MainMenuScreenController.h"

#include <memory>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/ui/popups/PopupModelTemplate.h"
#include "app/ui/popups/PopupShortcuts.h"
#include "engine/core/Runtime.h"

namespace GameTemplate::UI {

void MainMenuScreenController::StartPlaying() { SwitchToGameState(ApplicationState::PlayingGame); }

void MainMenuScreenController::ShowTestPopup() {
    applicationInstance()->UIManager()->ShowPopup(std::make_unique<Popups::PopupModelTemplate>(_testPopup, nullptr),
                                                  false);
}

void MainMenuScreenController::ShowSettings() {
    // Without an application or a settings template the press does nothing and the back button is
    // not rearmed.
    if (applicationInstance() == nullptr || !_settingsPopup) return;
    RearmBackButton();
    Popups::ShowNow(*applicationInstance(), _settingsPopup);
}

void MainMenuScreenController::Quit() {
    if (applicationInstance() == nullptr) return;
    RearmBackButton();
    // The callback captures nothing, so it does not depend on this screen still existing when the
    // answer comes.
    Popups::Ask(*applicationInstance(), {"Quit", "Quit the game?", "Quit", "Stay"},
                [] { Engine::Runtime::Current().RequestQuit(); });
}

}  // namespace GameTemplate::UI
