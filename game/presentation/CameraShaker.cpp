/*
 * Runs each shake as a routine that rolls the camera around one remembered rotation and puts it
 * back at the end. Start must have stored that rotation before a shake begins. The stop flag is
 * shared by all running shakes and is set by the level-up record.
 */
#include "game/presentation/CameraShaker.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "events/EventBus.h"

namespace GameTemplate::Scripts::Utility {

using QModules::EventsManager::Bind;
using QModules::EventsManager::EventBus;

void CameraShaker::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void CameraShaker::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void CameraShaker::Start() {
    EventBus::singleton().AddListener(Bind<&CameraShaker::OnWeaponLevelUp>(this));
    _originalRotation = transform().rotation();
}

void CameraShaker::OnDestroy() { EventBus::singleton().RemoveListener(Bind<&CameraShaker::OnWeaponLevelUp>(this)); }

void CameraShaker::OnWeaponLevelUp(Events::Gameplay::WeaponLevelUp&) { _shouldStop = true; }

void CameraShaker::Shake() { Engine::StartRoutine(*this, ShakeCamera()); }

Engine::Routine CameraShaker::ShakeCamera() {
    if (_gameData == nullptr) co_return;
    _shouldStop = false;
    float elapsed = 0.0f;
    // Both conditions are tested before each roll: with a duration of 0.25 and frames of 0.1
    // seconds, three rolls happen.
    while (!_shouldStop && elapsed < _gameData->CameraShakeDuration()) {
        const Engine::Vector3 original = _originalRotation.eulerAngles();
        const float magnitude = _gameData->CameraShakeMagnitude();
        // Each roll starts from the remembered angles, not the current ones, so random rolls never
        // add up to a drift.
        transform().eulerAngles({original.x, original.y, Engine::Random::Range(-magnitude, magnitude)});
        elapsed += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    // Reached by running out of time and by the stop flag alike.
    transform().rotation(_originalRotation);
}

}  // namespace GameTemplate::Scripts::Utility
