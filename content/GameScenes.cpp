#include "content/GameScenes.h"

#include "app/ApplicationStateManager.h"
#include "app/ui/popups/ConsentPopup.h"
#include "app/utility/SettingsHotkeys.h"
#include "engine/core/Scene.h"
#include "content/AnalyticsSetup.h"
#include "content/ApplicationTemplates.h"
#include "content/AnalyticsTestScene.h"
#include "content/BootScene.h"
#include "content/DesignerData.h"
#include "content/GamePlayScene.h"
#include "content/Layers.h"
#include "content/MainMenuScene.h"
#include "content/PolygonGallery.h"
#include "content/SoundRecipes.h"
#include "game/player/Autoplay.h"
#include "game/presentation/MusicLoop.h"
#include "game/progression/AutoPick.h"

namespace Content {

void RegisterScenes(Engine::SceneManager& scenes) {
    Layers::RegisterLayerNames();
    ConfigureAnalytics();
    // Once the trackers the analytics settings name are known, and before
    // the consent module reads its settings and would fall back to defaults.
    CheckDesignerData();
    InstallConsentPopups();
    // M and F3 answer in every scene.
    scenes.persistentScene().CreateGameObject("SettingsHotkeys").AddComponent<GameTemplate::Utility::SettingsHotkeys>();
    // The music plays on from the menu through every round and loading screen.
    scenes.persistentScene().CreateGameObject("Music").AddComponent<GameTemplate::Scripts::Utility::MusicLoop>(
        GameMusic(), kGameMusicVolume);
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

bool StartInScene(Engine::SceneManager& scenes, const std::string& name) {
    using States = GameTemplate::Application::ApplicationStateManager;
    if (scenes.BuildIndexOf(name) < 0) return false;
    if (name == States::SceneName::MainMenu || name == States::SceneName::GamePlay) {
        FirstApplicationState(name == States::SceneName::MainMenu ? States::ApplicationState::MainMenu
                                                                  : States::ApplicationState::PlayingGame);
        StartFirstScene(scenes);
    } else {
        scenes.LoadScene(name);
    }
    return true;
}

void ConfigureAutoplay(bool autoplay, bool headless, GameTemplate::Gameplay::Input::Bot bot, bool parked) {
    using GameTemplate::Scripts::LevelUp::AutoPick;
    GameTemplate::Gameplay::Input::Autoplay::enabled(autoplay || headless);
    GameTemplate::Gameplay::Input::Autoplay::bot(bot);
    GameTemplate::Gameplay::Input::Autoplay::parked(parked);
    AutoPick::enabled(autoplay || headless);
    AutoPick::delay(headless ? 0.0f : AutoPick::kWatchableDelay);
    GameTemplate::UI::Popups::ConsentPopup::autoAnswer(autoplay || headless);
}

}  // namespace Content
