#include "app/ui/GamePlayScreenController.h"

#include <utility>

#include "events/EventBus.h"
#include "events/EventPtr.h"
#include "game/records/RotateControllerPressed.h"

namespace GameTemplate::UI {
namespace {

void SendRotation(float degrees) {
    auto pressed = QModules::EventsManager::MakeEvent<Events::Gameplay::RotateControllerPressed>();
    pressed->rotation = degrees;
    QModules::EventsManager::EventBus::singleton().Send(std::move(pressed));
}

}  // namespace

void GamePlayScreenController::BackToMainMenu() { SwitchToGameState(ApplicationState::MainMenu); }

void GamePlayScreenController::LeftButtonPressed() { SendRotation(-kRotationStep); }

void GamePlayScreenController::RightButtonPressed() { SendRotation(kRotationStep); }

}  // namespace GameTemplate::UI
