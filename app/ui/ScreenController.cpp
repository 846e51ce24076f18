#include "app/ui/ScreenController.h"

#include "app/ApplicationInstance.h"

namespace GameTemplate::UI {

void ScreenController::Initialize(Application::ApplicationInstance& applicationInstance) {
    _applicationInstance = applicationInstance;
}

void ScreenController::Show(std::function<void()> /*onShown*/) {}

void ScreenController::Hide(std::function<void()> /*onHidden*/) {}

void ScreenController::SwitchToGameState(ApplicationState applicationState) {
    _applicationInstance->ApplicationStateManager()->NavigateToApplicationState(applicationState);
}

}  // namespace GameTemplate::UI
