#pragma once
// ApplicationStateManager: which application state is active and which
// scene belongs to it. Every change of state passes through the loading
// screen: it fades in, the state's scene loads while its screen is created
// behind the loading screen, and the loading screen fades out once the
// scene has loaded. It starts straight into the application instance's
// first state (PlayingGame unless the content says otherwise).
//
// One navigation runs at a time. A request made while one runs (from the
// request until its loading screen has faded out) is deferred and started
// when the running one has finished; only the latest deferred request is
// kept, and a request for the state the running navigation is still
// loading is already answered by it, so it drops what was deferred.
//
// Lives on the application object next to ApplicationInstance; main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/routines/Routine.h"

namespace GameTemplate::Application {

class ApplicationInstance;

class ApplicationStateManager final : public Engine::Component {
public:
    enum class ApplicationState : std::int32_t {
        Undefined = -1,
        None = 0,
        MainMenu = 1,
        PlayingGame = 2,
    };

    struct SceneName {
        static constexpr std::string_view MainMenu = "MainMenuScene";
        static constexpr std::string_view GamePlay = "GamePlayScene";
    };

    void NavigateToApplicationState(ApplicationState newApplicationState);

    // True from a navigation request until its scene has loaded (the fade-out
    // of the loading screen comes after). A scene the engine refuses to load
    // leaves it true: the loading screen then stays up.
    [[nodiscard]] bool IsInTransition() const { return m_isInTransition; }
    void IsInTransition(bool value) { m_isInTransition = value; }

    // The state of the last navigation whose scene has loaded; None at first.
    [[nodiscard]] ApplicationState currentApplicationState() const { return _currentApplicationState; }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Destination {
        std::string_view sceneName;
        Engine::PrefabRef screen;
    };

    void StartNavigation(ApplicationState state);
    void Defer(ApplicationState state);
    void OnNavigationFinished();
    [[nodiscard]] Destination DestinationOf(ApplicationState state) const;
    Engine::Routine LoadingRoutine(ApplicationState state);

    Engine::WeakRef<ApplicationInstance> _applicationInstance;
    ApplicationState _currentApplicationState = ApplicationState::None;
    bool m_isInTransition = false;
    bool m_navigationRunning = false;
    ApplicationState m_targetState = ApplicationState::None;
    std::optional<ApplicationState> m_deferredState;
};

// The enumeration's name, or its number for a value without one.
[[nodiscard]] std::string ToString(ApplicationStateManager::ApplicationState state);

}  // namespace GameTemplate::Application
