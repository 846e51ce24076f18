#pragma once
// GamePlayScreenController: the screen of the playing state. Its press
// handlers are bound to the screen template's buttons: the rotate buttons
// send RotateControllerPressed on the shared event bus (-10 and +10
// degrees), the menu button pauses the round.
//
// The round pauses (a PausePopup, shown above any popup) on the menu button,
// the back key (the menu button is the screen's back button), the Pause key
// (P, a gamepad's Start) and when the window loses the focus; a pause already
// shown is not shown twice (one that is closing no longer counts), and
// nothing pauses during a navigation.

#include "app/ui/ScreenController.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::UI {

namespace Popups {
class Popup;
}

class GamePlayScreenController final : public ScreenController {
public:
    static constexpr float kRotationStep = 10.0f;  // degrees per press

    // `pausePopup`: a PausePopup template; without one nothing pauses.
    explicit GamePlayScreenController(Engine::PrefabRef pausePopup = {}) : _pausePopup(std::move(pausePopup)) {}

    void Pause();
    [[nodiscard]] bool isPaused() const;
    void BackToMainMenu();
    void LeftButtonPressed();
    void RightButtonPressed();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    Engine::PrefabRef _pausePopup;
    Engine::WeakRef<Popups::Popup> m_pausePopup;
};

}  // namespace GameTemplate::UI
