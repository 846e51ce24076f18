/*
 * Shifts the backdrop by one SlideDown step per frame, asking GameData for the speed each time
 * instead of keeping a copy from injection.
 */
#include "game/presentation/ScrollingBackground.h"

#include "engine/di/DiContainer.h"
#include "game/presentation/SlideDown.h"

namespace GameTemplate::Scripts::Utility {

void ScrollingBackground::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void ScrollingBackground::Update() {
    if (_gameData != nullptr) SlideDown(transform(), _gameData->ScrollingBackgroundSpeed());
}

}  // namespace GameTemplate::Scripts::Utility
