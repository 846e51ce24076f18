/*
 * Moves its object a little each frame through the shared SlideDown step, reading the speed from
 * GameData every time, so a changed value applies from the next frame.
 */
#include "game/presentation/MovingPlatformBehaviour.h"

#include "engine/di/DiContainer.h"
#include "game/presentation/SlideDown.h"

namespace GameTemplate::Scripts::Gameplay {

void MovingPlatformBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void MovingPlatformBehaviour::Update() {
    if (_gameData != nullptr) Utility::SlideDown(transform(), _gameData->MovingPlatformSpeed());
}

}  // namespace GameTemplate::Scripts::Gameplay
