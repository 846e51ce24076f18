#include "content/GameScenes.h"

#include "content/AnalyticsSetup.h"
#include "content/AnalyticsTestScene.h"
#include "content/BootScene.h"
#include "content/GamePlayScene.h"
#include "content/Layers.h"
#include "content/MainMenuScene.h"
#include "content/PolygonGallery.h"
#include "game/player/Autoplay.h"
#include "game/progression/AutoPick.h"

namespace Content {

void RegisterScenes(Engine::SceneManager& scenes) {
    Layers::RegisterLayerNames();
    ConfigureAnalytics();
    // The boot scene comes first: it creates the application object, which
    // then navigates straight into gameplay through the loading screen.
    scenes.RegisterScene(std::string(kBootSceneName), BuildBootScene);
    scenes.RegisterScene("GamePlayScene", BuildGamePlayScene);
    scenes.RegisterScene("MainMenuScene", BuildMainMenuScene);
    scenes.RegisterScene(std::string(kPolygonGallerySceneName), BuildPolygonGallery);
    scenes.RegisterScene(std::string(kAnalyticsTestSceneName), BuildAnalyticsTestScene);
}

void StartFirstScene(Engine::SceneManager& scenes) { scenes.LoadScene(kBootSceneName); }

void ConfigureStress(int enemies) { StressEnemies(enemies); }

void ConfigureAutoplay(bool autoplay, bool headless, bool parked) {
    using GameTemplate::Scripts::LevelUp::AutoPick;
    GameTemplate::Gameplay::Input::Autoplay::enabled(autoplay || headless);
    GameTemplate::Gameplay::Input::Autoplay::parked(parked);
    AutoPick::enabled(autoplay || headless);
    AutoPick::delay(headless ? 0.0f : AutoPick::kWatchableDelay);
}

}  // namespace Content
