#include "app/ui/ScreenController.h"

#include "app/ApplicationInstance.h"
#include "buttons/BackButtonListener.h"
#include "buttons/QButtonUI.h"

namespace GameTemplate::UI {

void ScreenController::Initialize(Application::ApplicationInstance& applicationInstance) {
    _applicationInstance = applicationInstance;
}

void ScreenController::Show(std::function<void()> /*onShown*/) {}

void ScreenController::Hide(std::function<void()> /*onHidden*/) {}

// Call it only after Initialize, since the application reference is null until then.
void ScreenController::SwitchToGameState(ApplicationState applicationState) {
    _applicationInstance->ApplicationStateManager()->NavigateToApplicationState(applicationState);
}

void ScreenController::backButton(QModules::Buttons::QButtonUI* button) { m_backButton = button; }

void ScreenController::RearmBackButton() {
    QModules::Buttons::QButtonUI* button = m_backButton.get();
    if (button == nullptr || !button->isActiveAndEnabled()) return;
    // Removed first, so that a button still on the stack is not there twice;
    // beneath the buttons of the popups already up, which the back key
    // closes first.
    QModules::Buttons::BackButtonListener::Remove(button->button());
    QModules::Buttons::BackButtonListener::PushBeneath(button->button());
}

}  // namespace GameTemplate::UI
