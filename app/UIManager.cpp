#include "app/UIManager.h"

#include <algorithm>
#include <utility>

#include "app/ApplicationInstance.h"
#include "app/ui/PopupScreenController.h"
#include "app/ui/ScreenController.h"
#include "app/ui/popups/Popup.h"
#include "app/ui/popups/PopupModel.h"
#include "engine/core/Scene.h"

namespace GameTemplate::Application {

// Constructor and destructor are defined here because the header only declares PopupModel, and
// destroying the queue's unique_ptrs needs the complete type.
UIManager::UIManager() = default;
UIManager::~UIManager() = default;

void UIManager::Awake() {
    _applicationInstance = GetComponent<ApplicationInstance>();
    const Settings::UIScreensSettings& screens = _applicationInstance->ApplicationSettings().UIScreensSettings();
    _rootCanvasTransform = CreateCanvas(screens.RootCanvas());
    _loadingCanvasTransform = CreateCanvas(screens.LoadingCanvas());
}

Engine::WeakRef<Engine::GameObject> UIManager::CreateCanvas(const Engine::PrefabRef& canvas) {
    // In the application object's own scene, so the canvases share its life
    // across scene loads.
    return canvas->Instantiate(gameObject().scene());
}

UI::ScreenController* UIManager::loadingScreenController() const { return _loadingScreenController.get(); }

UI::ScreenController* UIManager::topScreen() const {
    return _screenStack.empty() ? nullptr : _screenStack.back().get();
}

UI::PopupScreenController* UIManager::topPopupScreen() const {
    return _popupsStack.empty() ? nullptr : _popupsStack.back().get();
}

Engine::Transform& UIManager::rootCanvasTransform() const { return _rootCanvasTransform->transform(); }

void UIManager::ShowScreen(const Engine::PrefabRef& screen, std::function<void()> onShownCallback,
                           bool destroyAllScreens) {
    // Clearing comes before creation, otherwise the new screen would be on the stack and be
    // destroyed with the old ones.
    if (destroyAllScreens) {
        DestroyAllScreens();
        DestroyAllPopups(true);
    }
    CreateScreen(screen, rootCanvasTransform(), std::move(onShownCallback), true);
}

// Initialize comes before Show, so the screen has its application instance when it appears. With
// addToStack false the caller must keep track of the screen itself.
UI::ScreenController& UIManager::CreateScreen(const Engine::PrefabRef& screen, Engine::Transform& parent,
                                              std::function<void()> onShownCallback, bool addToStack) {
    auto& created = screen->InstantiateAs<UI::ScreenController>(parent.gameObject().scene(), &parent);
    created.Initialize(*_applicationInstance);
    created.Show(std::move(onShownCallback));
    if (addToStack) _screenStack.emplace_back(created);
    return created;
}

// The stack must not be empty; DestroyAllScreens checks that before each call.
void UIManager::DestroyLastScreen() {
    const Engine::WeakRef<UI::ScreenController> last = _screenStack.back();
    _screenStack.pop_back();
    if (last) Engine::Destroy(last->gameObject());
}

void UIManager::DestroyAllScreens() {
    while (!_screenStack.empty()) DestroyLastScreen();
}

void UIManager::ShowPopup(std::unique_ptr<UI::Popups::PopupModel> popupModel, bool force) {
    if (force || _popupsStack.empty()) {
        // The model is freed when ShowPopup returns; CreatePopup takes the popup and the callback
        // from it before that.
        CreatePopup(*popupModel);
        return;
    }
    _popupsQueue.push_back(std::move(popupModel));
}

void UIManager::CreatePopup(UI::Popups::PopupModel& popupModel) {
    Engine::Transform& root = rootCanvasTransform();
    const Engine::PrefabRef& popupScreenTemplate =
        _applicationInstance->ApplicationSettings().UIScreensSettings().PopupScreen();
    auto& popupScreen = popupScreenTemplate->InstantiateAs<UI::PopupScreenController>(root.gameObject().scene(), &root);
    popupScreen.Initialize(*_applicationInstance);
    try {
        popupScreen.AddPopup(popupModel.Instantiate());
    } catch (...) {
        // An empty frame would dim (or blank) the screen and hold the keys.
        Engine::Destroy(popupScreen.gameObject());
        throw;
    }
    popupScreen.Show(popupModel.OnShownCallback());
    _popupsStack.emplace_back(popupScreen);
}

void UIManager::DestroyPopup(UI::PopupScreenController& popupScreen) {
    const auto shown = std::ranges::find_if(
        _popupsStack, [&popupScreen](const Engine::WeakRef<UI::PopupScreenController>& ref) { return ref == &popupScreen; });
    if (shown == _popupsStack.end()) return;
    _popupsStack.erase(shown);
    Engine::Destroy(popupScreen.gameObject());
    CheckPopupsQueue();
}

void UIManager::CheckPopupsQueue() {
    if (_popupsQueue.empty()) return;
    // The back is the newest: with A shown and B, then C waiting, closing A brings up C, and
    // closing C brings up B. If A is still shown beneath a forced popup that closes, C returns to
    // the back and waits on.
    std::unique_ptr<UI::Popups::PopupModel> newest = std::move(_popupsQueue.back());
    _popupsQueue.pop_back();
    // Pushed straight back while a forced popup is still shown, so the
    // waiting order does not change.
    ShowPopup(std::move(newest), false);
}

void UIManager::DestroyAllPopups(bool clearQueue) {
    // Top first, and nothing waiting comes up in between.
    while (!_popupsStack.empty()) {
        const Engine::WeakRef<UI::PopupScreenController> last = _popupsStack.back();
        _popupsStack.pop_back();
        if (last) Engine::Destroy(last->gameObject());
    }
    if (clearQueue) {
        ClearPopupsQueue();
    } else {
        CheckPopupsQueue();
    }
}

void UIManager::ClearPopupsQueue() { _popupsQueue.clear(); }

void UIManager::StartLoading(std::function<void()> onLoadingShown) {
    auto& loadingCanvas = _loadingCanvasTransform->transform();
    // Kept off the screen stack, so ShowScreen can clear the old screens during a navigation while
    // the loading screen stays up.
    _loadingScreenController = &CreateScreen(
        _applicationInstance->ApplicationSettings().UIScreensSettings().LoadingScreen(), loadingCanvas,
        std::move(onLoadingShown), false);
}

void UIManager::FinishLoading(std::function<void()> onLoadingHidden) {
    UI::ScreenController* loadingScreen = _loadingScreenController.get();
    if (loadingScreen == nullptr) {
        // With no loading screen to hide, the callback still runs, so a navigation waiting for it
        // can finish.
        if (onLoadingHidden) onLoadingHidden();
        return;
    }
    loadingScreen->Hide([self = Engine::WeakRef(this), hidden = Engine::WeakRef(loadingScreen),
                         onLoadingHidden = std::move(onLoadingHidden)] {
        if (!self) return;
        if (hidden) Engine::Destroy(hidden->gameObject());
        // Clears the reference only if it still points to the screen just hidden, not to one
        // created since. This precedes the callback, which may start the next navigation and store
        // a new loading screen here.
        if (self->_loadingScreenController == hidden.get()) self->_loadingScreenController = nullptr;
        if (onLoadingHidden) onLoadingHidden();
    });
}

}  // namespace GameTemplate::Application
