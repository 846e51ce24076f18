/*
 * Ends a round with either a yes/no popup or a delayed restart. Injection supplies the restart
 * button and Start looks up the application instance, so both should have run before
 * ShowFinishPopup. Both are held as weak references and read again at the call, because either
 * object may be gone by then.
 */
#include "game/presentation/GameUI.h"

#include <memory>

#include "app/UIManager.h"
#include "app/ui/popups/PopupModelSimpleYesNo.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/routines/DelayedCalls.h"

namespace GameTemplate::Gameplay::UI {
namespace {

constexpr float kRestartDelay = 2.0f;

}  // namespace

void GameUI::Construct(RestartButton& restartButton) { _restartButton = &restartButton; }

void GameUI::InjectDependencies(Engine::Di::DiContainer& container) { Construct(container.Resolve<RestartButton>()); }

void GameUI::Start() { _applicationInstance = Engine::FindObjectOfType<Application::ApplicationInstance>(); }

void GameUI::ShowFinishPopup(bool playerIsWinner, std::function<void(bool)> callback) {
    Application::ApplicationInstance* application = _applicationInstance.get();
    Application::UIManager* uiManager = application ? application->UIManager() : nullptr;
    if (uiManager == nullptr) {
        RestartButton* button = _restartButton.get();
        if (button == nullptr) return;
        // The lambda can hold a raw pointer because the pending call belongs to the button and is
        // dropped with it.
        Engine::Invoke(*button, "Restart", kRestartDelay, [button] { button->Restart(); });
        return;
    }
    // Makes one handler per answer. Each owns a copy of the callback, since a press can come after
    // this function has returned, and an empty callback is skipped.
    auto answer = [callback](bool yes) {
        return [callback, yes] {
            if (callback) callback(yes);
        };
    };
    uiManager->ShowPopup(std::make_unique<GameTemplate::UI::Popups::PopupModelSimpleYesNo>(
                             application->ApplicationSettings().UIScreensSettings().SimpleYesNoPopup(),
                             playerIsWinner ? "You are winner!" : "Defeat!",
                             playerIsWinner ? "Do you want to repeat?" : "Play again?", "Yes", "No", answer(true),
                             answer(false), nullptr),
                         false);
}

}  // namespace GameTemplate::Gameplay::UI
