#include "app/ApplicationInstance.h"

#include <utility>

#include "app/ApplicationStateManager.h"
#include "app/UIManager.h"

namespace GameTemplate::Application {

ApplicationInstance::ApplicationInstance(std::shared_ptr<const Settings::ApplicationSettings> applicationSettings,
                                         ApplicationState firstApplicationState)
    : _applicationSettings(std::move(applicationSettings)), _firstApplicationState(firstApplicationState) {}

Application::ApplicationStateManager* ApplicationInstance::ApplicationStateManager() const {
    return _applicationStateManager.get();
}

void ApplicationInstance::ApplicationStateManager(Application::ApplicationStateManager* value) {
    _applicationStateManager = value;
}

Application::UIManager* ApplicationInstance::UIManager() const { return _uiManager.get(); }

void ApplicationInstance::UIManager(Application::UIManager* value) { _uiManager = value; }

void ApplicationInstance::Start() {
    // The state manager starts after the UI manager has been created (and
    // has built its canvases): its first navigation needs the loading canvas.
    ApplicationStateManager(&gameObject().AddComponent<Application::ApplicationStateManager>());
    UIManager(&gameObject().AddComponent<Application::UIManager>());
}

}  // namespace GameTemplate::Application
