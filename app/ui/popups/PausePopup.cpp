#include "app/ui/popups/PausePopup.h"

#include <utility>

#include "app/ApplicationInstance.h"
#include "app/ApplicationStateManager.h"
#include "app/ui/popups/PopupShortcuts.h"

namespace GameTemplate::UI::Popups {
namespace {

std::function<void()>& SaveReplayAction() {
    static std::function<void()> action;
    return action;
}

}  // namespace

PausePopup::PausePopup(Layout layout, Engine::PrefabRef settingsPopup)
    : Popup(std::move(layout)), _settingsPopup(std::move(settingsPopup)) {}

void PausePopup::ResumeButtonPressed() { RequestClose(); }

void PausePopup::SettingsButtonPressed() {
    // A press during the close animation, or before Initialize, opens nothing.
    if (isHidden() || applicationInstance() == nullptr) return;
    ShowNow(*applicationInstance(), _settingsPopup);
}

void PausePopup::SaveReplayButtonPressed() {
    if (!isHidden() && SaveReplayAction()) SaveReplayAction()();
}

void PausePopup::saveReplayAction(std::function<void()> action) { SaveReplayAction() = std::move(action); }

void PausePopup::MainMenuButtonPressed() {
    Application::ApplicationInstance* application = applicationInstance();
    if (isHidden() || application == nullptr) return;
    // Navigation happens only in the "Give up" callback; Ask gives the other button none. The
    // answer comes later, so the callback holds a weak reference and does nothing if the
    // application has gone.
    Ask(*application,
        {"Main menu", "Give up this round and go back to the main menu?", "Give up", "Keep playing"},
        [ref = Engine::WeakRef(application)] {
            if (ref) {
                ref->ApplicationStateManager()->NavigateToApplicationState(
                    Application::ApplicationStateManager::ApplicationState::MainMenu);
            }
        });
}

}  // namespace GameTemplate::UI::Popups
