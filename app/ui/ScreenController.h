#pragma once
// ScreenController: a screen the UI manager creates, shows and destroys.
// The manager hands it the ApplicationInstance right after creating it and
// before calling Show. Show and Hide do nothing here (the callback is not
// called either); screens that animate override both and call the callback
// when the animation has finished.

#include <functional>

#include "app/ApplicationStateManager.h"
#include "engine/core/Component.h"

namespace GameTemplate::Application {
class ApplicationInstance;
}

namespace GameTemplate::UI {

using ApplicationState = Application::ApplicationStateManager::ApplicationState;

class ScreenController : public Engine::Component {
public:
    void Initialize(Application::ApplicationInstance& applicationInstance);

    virtual void Show(std::function<void()> onShown);
    virtual void Hide(std::function<void()> onHidden);

    // Asks the application's state manager for a navigation.
    void SwitchToGameState(ApplicationState applicationState);

protected:
    ScreenController() = default;

    // Null until Initialize.
    [[nodiscard]] Application::ApplicationInstance* applicationInstance() const { return _applicationInstance.get(); }

private:
    Engine::WeakRef<Application::ApplicationInstance> _applicationInstance;
};

}  // namespace GameTemplate::UI
