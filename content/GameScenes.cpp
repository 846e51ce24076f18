#include "content/GameScenes.h"

namespace Content {

void RegisterScenes(Engine::SceneManager& scenes) {
    scenes.RegisterScene("GamePlayScene", [](Engine::Scene&) {});
    scenes.RegisterScene("MainMenuScene", [](Engine::Scene&) {});
}

void StartFirstScene(Engine::SceneManager& scenes) { scenes.LoadScene("GamePlayScene"); }

}  // namespace Content
