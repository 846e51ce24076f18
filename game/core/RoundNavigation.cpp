/*
 * Chooses between two ways out of a round. It looks for an application instance with a state
 * manager and navigates through that; failing either, it reloads the active scene.
 */
#include "game/core/RoundNavigation.h"

#include <fmt/format.h>

#include "app/ApplicationInstance.h"
#include "app/ApplicationStateManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace GameTemplate::Gameplay {

void RoundNavigation::Leave(Destination destination) {
    using Application::ApplicationStateManager;
    Engine::SceneManager& scenes = Engine::Scenes();
    if (const auto* application = scenes.FindObjectOfType<Application::ApplicationInstance>()) {
        if (ApplicationStateManager* states = application->ApplicationStateManager()) {
            states->NavigateToApplicationState(destination == Destination::NextRound
                                                   ? ApplicationStateManager::ApplicationState::PlayingGame
                                                   : ApplicationStateManager::ApplicationState::MainMenu);
            // Keeps the fallback reload from running on top of the navigation.
            return;
        }
    }
    // The destination plays no part from here on: MainMenu reloads the active scene just as
    // NextRound does.
    const Engine::Scene& active = scenes.activeScene();
    if (!scenes.LoadSceneAsync(active.buildIndex())) {
        Engine::Log::Warning(
            fmt::format("Scene \"{}\" is not registered, so it cannot be reloaded for a new round", active.name()));
    }
}

}  // namespace GameTemplate::Gameplay
