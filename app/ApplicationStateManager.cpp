#include "app/ApplicationStateManager.h"

#include <memory>

#include <fmt/format.h>

#include "app/ApplicationInstance.h"
#include "app/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace GameTemplate::Application {

using ApplicationState = ApplicationStateManager::ApplicationState;

std::string ToString(ApplicationState state) {
    switch (state) {
        case ApplicationState::Undefined: return "Undefined";
        case ApplicationState::None: return "None";
        case ApplicationState::MainMenu: return "MainMenu";
        case ApplicationState::PlayingGame: return "PlayingGame";
    }
    // Reached by values outside the enumeration, such as a cast 7, which gives "7".
    return std::to_string(static_cast<std::int32_t>(state));
}

void ApplicationStateManager::Awake() { _applicationInstance = GetComponent<ApplicationInstance>(); }

// Navigation cannot begin in Awake: ApplicationInstance adds the UIManager only after this
// component.
void ApplicationStateManager::Start() {
    NavigateToApplicationState(_applicationInstance->firstApplicationState());
}

void ApplicationStateManager::NavigateToApplicationState(ApplicationState newApplicationState) {
    if (m_navigationRunning) {
        Defer(newApplicationState);
        return;
    }
    StartNavigation(newApplicationState);
}

void ApplicationStateManager::Defer(ApplicationState state) {
    // Until its scene has loaded, the running navigation still gives a fresh
    // scene of its state; asking for that state again is answered by it.
    if (IsInTransition() && state == m_targetState) {
        // Example: MainMenu is loading and PlayingGame is deferred; a new request for MainMenu
        // cancels PlayingGame. During the fade-out the same request is kept and loads the scene
        // again.
        m_deferredState.reset();
        return;
    }
    m_deferredState = state;
}

void ApplicationStateManager::StartNavigation(ApplicationState state) {
    // Set before StartLoading, so a request made from a callback of the loading screen is
    // deferred.
    m_navigationRunning = true;
    m_targetState = state;
    IsInTransition(true);
    // The callback may outlive this component, so it holds only a weak reference.
    _applicationInstance->UIManager()->StartLoading([self = Engine::WeakRef(this), state] {
        if (self) Engine::StartRoutine(*self, self->LoadingRoutine(state));
    });
}

ApplicationStateManager::Destination ApplicationStateManager::DestinationOf(ApplicationState state) const {
    const Settings::UIScreensSettings& screens = _applicationInstance->ApplicationSettings().UIScreensSettings();
    switch (state) {
        case ApplicationState::PlayingGame: return {SceneName::GamePlay, screens.GamePlayScreen()};
        case ApplicationState::MainMenu: return {SceneName::MainMenu, screens.MainMenuScreen()};
        default:
            Engine::Log::Error(
                fmt::format("Navigating to a {0} state has failed. Returning to the main menu.", ToString(state)));
            return {SceneName::MainMenu, screens.MainMenuScreen()};
    }
}

Engine::Routine ApplicationStateManager::LoadingRoutine(ApplicationState state) {
    const Destination destination = DestinationOf(state);
    const std::shared_ptr<Engine::AsyncOperation> loading =
        gameObject().scene().manager().LoadSceneAsync(destination.sceneName);
    // Created while the scene loads, hidden behind the loading screen. A
    // screen that cannot be built would leave the loading screen up for
    // good: the game cannot go on.
    try {
        _applicationInstance->UIManager()->ShowScreen(destination.screen, {}, true);
    } catch (...) {
        Engine::Runtime::Current().Fail(std::current_exception());
        co_return;
    }
    if (!loading) co_return;
    while (!loading->isDone()) co_await Engine::NextFrame{};
    IsInTransition(false);
    _currentApplicationState = state;
    _applicationInstance->UIManager()->FinishLoading([self = Engine::WeakRef(this)] {
        if (self) self->OnNavigationFinished();
    });
}

void ApplicationStateManager::OnNavigationFinished() {
    m_navigationRunning = false;
    if (!m_deferredState) return;
    // Copied and cleared before the next navigation starts, so that a request deferred during that
    // one is not lost.
    const ApplicationState next = *m_deferredState;
    m_deferredState.reset();
    StartNavigation(next);
}

}  // namespace GameTemplate::Application
