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
namespace QModules::Buttons {
class QButtonUI;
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

    // The screen's back-aware button (pause in a round, quit in the menu),
    // borrowed from the screen's template; may be none.
    void backButton(QModules::Buttons::QButtonUI* button);

protected:
    ScreenController() = default;

    // Null until Initialize.
    [[nodiscard]] Application::ApplicationInstance* applicationInstance() const { return _applicationInstance.get(); }

    // The back key takes the button it taps off the back-key stack, and a
    // screen stays: before a screen opens a popup, its back button goes back
    // on the stack, at the bottom, beneath the popup's own and those of the
    // popups already up, so that once they have closed the back key reaches
    // the screen again.
    void RearmBackButton();

private:
    Engine::WeakRef<Application::ApplicationInstance> _applicationInstance;
    Engine::WeakRef<QModules::Buttons::QButtonUI> m_backButton;
};

}  // namespace GameTemplate::UI
