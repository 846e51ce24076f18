#include "content/BootScene.h"

#include "app/ApplicationInstance.h"
#include "app/utility/EventSystemChecker.h"
#include "app/utility/PersistAcrossScenes.h"
#include "content/ApplicationTemplates.h"
#include "engine/ui/EventSystem.h"

namespace Content {

void BuildBootScene(Engine::Scene& scene) {
    Engine::GameObject& application = scene.CreateGameObject("Application");
    application.AddComponent<GameTemplate::Utility::PersistAcrossScenes>();
    application.AddComponent<GameTemplate::Application::ApplicationInstance>(MakeApplicationSettings());

    Engine::GameObject& events = scene.CreateGameObject("EventSystem");
    events.AddComponent<Engine::UI::EventSystem>();
    events.AddComponent<GameTemplate::Scripts::Utility::EventSystemChecker>();
}

}  // namespace Content
