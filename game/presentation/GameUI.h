#pragma once
// GameUI: the gameplay screen's component; offers the end-of-round choice.
//
// ShowFinishPopup(playerIsWinner, callback): without an application instance
// when the component started, it shows nothing and asks the injected
// RestartButton to Restart after 2 s of game time (dropped if the button goes
// away first); the callback is not called. With one, it asks the shell's
// interface manager for the yes/no popup of the application settings, not
// forced ("You are winner!" / "Do you want to repeat?" or "Defeat!" / "Play
// again?", buttons "Yes" and "No"); "Yes" calls the callback with true, "No"
// with false.

#include <functional>

#include "app/ApplicationInstance.h"
#include "engine/core/Component.h"
#include "game/core/RestartButton.h"

namespace GameTemplate::Gameplay::UI {

class GameUI : public Engine::Component {
public:
    void Construct(RestartButton& restartButton);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    void ShowFinishPopup(bool playerIsWinner, std::function<void(bool)> callback);

protected:
    void Start() override;

private:
    Engine::WeakRef<RestartButton> _restartButton;
    Engine::WeakRef<Application::ApplicationInstance> _applicationInstance;
};

}  // namespace GameTemplate::Gameplay::UI
