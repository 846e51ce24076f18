#include "app/ui/MainMenuScreenController.h"

#include <memory>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "app/ui/popups/PopupModelTemplate.h"

namespace GameTemplate::UI {

void MainMenuScreenController::StartPlaying() { SwitchToGameState(ApplicationState::PlayingGame); }

void MainMenuScreenController::ShowTestPopup() {
    applicationInstance()->UIManager()->ShowPopup(std::make_unique<Popups::PopupModelTemplate>(_testPopup, nullptr),
                                                  false);
}

}  // namespace GameTemplate::UI
