#include "content/GameScenes.h"

#include "content/AnalyticsSetup.h"
#include "content/BootScene.h"
#include "content/GamePlayScene.h"
#include "content/Layers.h"
#include "content/MainMenuScene.h"

namespace Content {

void RegisterScenes(Engine::SceneManager& scenes) {
    Layers::RegisterLayerNames();
    ConfigureAnalytics();
    // The boot scene comes first: it creates the application object, which
    // then navigates straight into gameplay through the loading screen.
    scenes.RegisterScene(std::string(kBootSceneName), BuildBootScene);
    scenes.RegisterScene("GamePlayScene", BuildGamePlayScene);
    scenes.RegisterScene("MainMenuScene", BuildMainMenuScene);
}

void StartFirstScene(Engine::SceneManager& scenes) { scenes.LoadScene(kBootSceneName); }

}  // namespace Content
