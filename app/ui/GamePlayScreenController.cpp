#include "app/ui/GamePlayScreenController.h"

#include <utility>

#include "app/ApplicationInstance.h"
#include "app/ApplicationStateManager.h"
#include "app/ui/popups/Popup.h"
#include "app/ui/popups/PopupShortcuts.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/SettingsStore.h"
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

// A pause popup that zooms out is over: a pause asked for meanwhile shows a
// new one (each popup closes itself, so the old one's end leaves it be).
bool GamePlayScreenController::isPaused() const {
    const Popups::Popup* pause = m_pausePopup.get();
    return pause != nullptr && !pause->isHidden();
}

void GamePlayScreenController::Pause() {
    Application::ApplicationInstance* application = applicationInstance();
    if (application == nullptr || !_pausePopup || isPaused()) return;
    if (application->ApplicationStateManager()->IsInTransition()) {
        // The back key may have taken the Menu button off its stack while
        // this screen waited behind the loading screen; no popup is up then.
        RearmBackButton();
        return;
    }
    RearmBackButton();
    m_pausePopup = Popups::ShowNow(*application, _pausePopup);
}

void GamePlayScreenController::Start() {
    Engine::GameObject* hint = m_rotateHint.get();
    if (hint == nullptr) return;
    Engine::SettingsStore* store = Engine::SettingsStore::TryCurrent();
    const bool shownBefore = store != nullptr && store->HasKey(kRotateHintKey);
    hint->SetActive(!shownBefore);
    if (store != nullptr && !shownBefore) store->SetInt(kRotateHintKey, 1);
}

void GamePlayScreenController::Update() {
    const auto* input = Engine::Runtime::Current().FindSystem<Engine::Input::InputSystem>();
    if (input != nullptr && input->GetKeyDown(Engine::Input::Key::Pause)) Pause();
    // The round's own time: the hint waits while a question or a pause holds it.
    if (Engine::GameObject* hint = m_rotateHint.get(); hint != nullptr && hint->activeSelf()) {
        m_rotateHintLeft -= Engine::Time::deltaTime();
        if (m_rotateHintLeft <= 0.0f) HideRotateHint();
    }
}

void GamePlayScreenController::HideRotateHint() {
    if (Engine::GameObject* hint = m_rotateHint.get()) hint->SetActive(false);
}

void GamePlayScreenController::OnApplicationPause(bool paused) {
    // The notice that the application resumed is ignored, so the pause popup stays up when the
    // player returns.
    if (paused) Pause();
}

void GamePlayScreenController::BackToMainMenu() { SwitchToGameState(ApplicationState::MainMenu); }

void GamePlayScreenController::LeftButtonPressed() {
    HideRotateHint();
    SendRotation(-kRotationStep);
}

void GamePlayScreenController::RightButtonPressed() {
    HideRotateHint();
    SendRotation(kRotationStep);
}

}  // namespace GameTemplate::UI
