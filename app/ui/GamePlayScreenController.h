#pragma once
// GamePlayScreenController: the screen of the playing state. Its press
// handlers are bound to the screen template's buttons: the rotate buttons
// send RotateControllerPressed on the shared event bus (-10 and +10
// degrees), the menu button pauses the round.
//
// The first gameplay screen ever shown (kRotateHintKey not yet in the
// settings store) shows a hint that names what the rotate buttons do (a
// borrowed object of the template's), for the first kRotateHintSeconds of
// the round's time or until either is pressed; later screens keep it hidden.
//
// The round pauses (a PausePopup, shown above any popup) on the menu button,
// the back key (the menu button is the screen's back button), the Pause key
// (P, a gamepad's Start) and when the window loses the focus; a pause already
// shown is not shown twice (one that is closing no longer counts), and
// nothing pauses during a navigation.

#include <string_view>

#include "app/ui/ScreenController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::UI {

namespace Popups {
class Popup;
}

class GamePlayScreenController final : public ScreenController {
public:
    static constexpr float kRotationStep = 10.0f;  // degrees per press
    static constexpr float kRotateHintSeconds = 8.0f;
    static constexpr std::string_view kRotateHintKey = "Hints.RotateButtons";

    // `pausePopup`: a PausePopup template; without one nothing pauses.
    explicit GamePlayScreenController(Engine::PrefabRef pausePopup = {}) : _pausePopup(std::move(pausePopup)) {}

    // The rotate buttons' hint; may be none.
    void rotateHint(Engine::GameObject* hint) { m_rotateHint = hint; }

    void Pause();
    [[nodiscard]] bool isPaused() const;
    void BackToMainMenu();
    void LeftButtonPressed();
    void RightButtonPressed();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void HideRotateHint();

    Engine::PrefabRef _pausePopup;
    Engine::WeakRef<Popups::Popup> m_pausePopup;
    Engine::WeakRef<Engine::GameObject> m_rotateHint;
    float m_rotateHintLeft = kRotateHintSeconds;
};

}  // namespace GameTemplate::UI
