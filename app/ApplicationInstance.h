#pragma once
// ApplicationInstance: the application object's anchor. Gameplay code finds
// the shell by looking this component up in the running scenes; it holds the
// application settings and the two managers it adds to its own object when
// it starts (the state manager first, then the UI manager, whose creation
// builds the two canvases).
//
// The application object is meant to live across scene loads (the content
// puts PersistAcrossScenes on it); the managers and everything the shell
// creates are owned by its scene.

#include <memory>

#include "app/ApplicationStateManager.h"
#include "app/settings/ApplicationSettings.h"
#include "engine/core/Component.h"

namespace GameTemplate::Application {

class UIManager;

class ApplicationInstance final : public Engine::Component {
public:
    using ApplicationState = Application::ApplicationStateManager::ApplicationState;

    // `firstApplicationState`: where the state manager's first navigation
    // leads (the game starts straight into a round).
    explicit ApplicationInstance(std::shared_ptr<const Settings::ApplicationSettings> applicationSettings,
                                 ApplicationState firstApplicationState = ApplicationState::PlayingGame);

    [[nodiscard]] ApplicationState firstApplicationState() const { return _firstApplicationState; }

    [[nodiscard]] const Settings::ApplicationSettings& ApplicationSettings() const { return *_applicationSettings; }

    // Null before Start, and once the manager is gone.
    [[nodiscard]] Application::ApplicationStateManager* ApplicationStateManager() const;
    void ApplicationStateManager(Application::ApplicationStateManager* value);
    [[nodiscard]] Application::UIManager* UIManager() const;
    void UIManager(Application::UIManager* value);

protected:
    void Start() override;

private:
    std::shared_ptr<const Settings::ApplicationSettings> _applicationSettings;
    ApplicationState _firstApplicationState;
    Engine::WeakRef<Application::ApplicationStateManager> _applicationStateManager;
    Engine::WeakRef<Application::UIManager> _uiManager;
};

}  // namespace GameTemplate::Application
