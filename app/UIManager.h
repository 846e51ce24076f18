#pragma once
// UIManager: the shell's interface. It creates the root canvas (screens and
// popups) and the loading canvas when it is created, and keeps:
//   - the screen stack: the screens shown on the root canvas;
//   - the popup stack: the popup screens shown, topmost last;
//   - the waiting stack: popup models waiting to be shown. It is a stack:
//     the most recently queued popup is shown first, each one when the
//     popup shown before it is destroyed.
// The loading screen is on no stack. The manager owns every screen and popup
// screen it creates and is the only code that destroys them.
//
// Destruction is deferred to the end of the frame, so a screen or popup
// screen removed from a stack is still alive (and drawn) until then.
// Main thread; the operations may be called from tween callbacks and button
// handlers, including those of the screens and popups they destroy.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace GameTemplate::UI {
class ScreenController;
class PopupScreenController;
namespace Popups {
class PopupModel;
}
}  // namespace GameTemplate::UI

namespace GameTemplate::Application {

class ApplicationInstance;

class UIManager final : public Engine::Component {
public:
    UIManager();
    ~UIManager() override;

    // Creates `screen` (a ScreenController template) on the root canvas and
    // shows it. With `destroyAllScreens` every screen goes first, then every
    // shown popup, and the waiting popups are dropped without being shown.
    void ShowScreen(const Engine::PrefabRef& screen, std::function<void()> onShownCallback, bool destroyAllScreens);

    // Shows the popup at once when `force` is set or no popup is shown
    // (a forced popup goes on top of those shown; all stay); otherwise it
    // waits on the waiting stack. A popup that cannot be built leaves no
    // popup screen behind: what it throws passes on.
    void ShowPopup(std::unique_ptr<UI::Popups::PopupModel> popupModel, bool force);

    // Destroys `popupScreen` wherever it stands on the popup stack (a popup
    // closes itself: a close that finishes late never takes a newer popup
    // with it), then brings up the newest waiting popup if no other popup is
    // shown. Nothing for a popup screen that is not shown (a navigation has
    // cleared it meanwhile).
    void DestroyPopup(UI::PopupScreenController& popupScreen);

    // For the state manager. StartLoading creates the loading screen and
    // calls `onLoadingShown` once it is fully shown. FinishLoading hides it,
    // destroys it once it is fully hidden and then calls `onLoadingHidden`.
    void StartLoading(std::function<void()> onLoadingShown);
    void FinishLoading(std::function<void()> onLoadingHidden = {});

    // The loading screen until its fade-out has finished, else null.
    [[nodiscard]] UI::ScreenController* loadingScreenController() const;
    [[nodiscard]] UI::ScreenController* topScreen() const;
    [[nodiscard]] size_t screenCount() const { return _screenStack.size(); }
    [[nodiscard]] UI::PopupScreenController* topPopupScreen() const;
    [[nodiscard]] size_t shownPopupCount() const { return _popupsStack.size(); }
    [[nodiscard]] size_t waitingPopupCount() const { return _popupsQueue.size(); }
    [[nodiscard]] Engine::Transform& rootCanvasTransform() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] Engine::WeakRef<Engine::GameObject> CreateCanvas(const Engine::PrefabRef& canvas);
    UI::ScreenController& CreateScreen(const Engine::PrefabRef& screen, Engine::Transform& parent,
                                       std::function<void()> onShownCallback, bool addToStack);
    void DestroyLastScreen();
    void DestroyAllScreens();
    void CreatePopup(UI::Popups::PopupModel& popupModel);
    void DestroyAllPopups(bool clearQueue);
    void ClearPopupsQueue();
    void CheckPopupsQueue();

    Engine::WeakRef<ApplicationInstance> _applicationInstance;
    std::vector<Engine::WeakRef<UI::ScreenController>> _screenStack;
    Engine::WeakRef<Engine::GameObject> _rootCanvasTransform;
    Engine::WeakRef<Engine::GameObject> _loadingCanvasTransform;
    Engine::WeakRef<UI::ScreenController> _loadingScreenController;
    std::vector<std::unique_ptr<UI::Popups::PopupModel>> _popupsQueue;
    std::vector<Engine::WeakRef<UI::PopupScreenController>> _popupsStack;
};

}  // namespace GameTemplate::Application
