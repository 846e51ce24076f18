/*
 * Builds the application object, with its settings and first state, and the pointer event system
 * beside it. The chosen state waits in a file-level variable until BuildBootScene reads it.
 */
#include "content/BootScene.h"

#include "app/ApplicationInstance.h"
#include "app/consent/ShellConsent.h"
#include "app/utility/EventSystemChecker.h"
#include "app/utility/PersistAcrossScenes.h"
#include "content/ApplicationTemplates.h"
#include "engine/ui/EventSystem.h"

namespace Content {
namespace {

GameTemplate::Application::ApplicationInstance::ApplicationState g_firstState =
    GameTemplate::Application::ApplicationInstance::ApplicationState::PlayingGame;

}  // namespace

void FirstApplicationState(GameTemplate::Application::ApplicationInstance::ApplicationState state) {
    // Only stores the value: a scene that is already built keeps the state it was given, and later
    // builds use this one until it is set again.
    g_firstState = state;
}

void BuildBootScene(Engine::Scene& scene) {
    Engine::GameObject& application = scene.CreateGameObject("Application");
    application.AddComponent<GameTemplate::Utility::PersistAcrossScenes>();
    application.AddComponent<GameTemplate::Application::ApplicationInstance>(MakeApplicationSettings(), g_firstState);
    application.AddComponent<GameTemplate::Consent::FirstStartConsent>();

    Engine::GameObject& events = scene.CreateGameObject("EventSystem");
    events.AddComponent<Engine::UI::EventSystem>();
    events.AddComponent<GameTemplate::Scripts::Utility::EventSystemChecker>();
}

}  // namespace Content
