/*
 * Spawns the small enemies from OnDisable, so the split needs no call from whoever kills or
 * removes the enemy. Each one is requested from the spawner at the parent's position and then
 * thrown by an impulse on its body.
 */
#include "game/enemies/MultipleEnemyBehaviour.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/presentation/HapticService.h"

namespace GameTemplate::Gameplay {

using Scripts::GameData::GameData;
using Scripts::Utility::HapticService;

void MultipleEnemyBehaviour::Construct(const GameData& gameData, EnemiesSpawner* enemiesSpawner,
                                       const HapticService* hapticService) {
    _gameData = &gameData;
    _enemiesSpawner = enemiesSpawner;
    _hapticService = hapticService;
}

void MultipleEnemyBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData>(), container.TryResolve<EnemiesSpawner>(),
              container.TryResolve<HapticService>());
}

void MultipleEnemyBehaviour::OnDisable() {
    EnemiesSpawner* spawner = _enemiesSpawner.get();
    // A scene that unloads disables every enemy: no round left to split into.
    if (_gameData == nullptr || spawner == nullptr || spawner->gameObject().IsDestroyPending()) return;
    const Engine::Vector3 position = transform().position();
    // A refused spawn is not tried again: with four attempts and one refusal, three small enemies
    // appear, yet the haptic plays four times.
    for (int i = 0; i < _gameData->NumberOfSmallEnemies(); ++i) {
        if (_hapticService != nullptr) _hapticService->PlayHaptic();
        Engine::GameObject* small = spawner->SpawnEnemy(position, true);
        if (small == nullptr) continue;
        // Normalising leaves only the angle random, so the small enemies with a body get impulses
        // of equal strength.
        const Engine::Vector2 direction = Engine::Random::insideUnitCircle().normalized();
        if (auto* body = small->GetComponent<Engine::Rigidbody2D>()) {
            body->AddForce(direction * _gameData->MultipleEnemyExplosionForce(), Engine::ForceMode2D::Impulse);
        }
    }
}

}  // namespace GameTemplate::Gameplay
