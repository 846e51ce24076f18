#pragma once
// MultipleEnemyBehaviour: a multiple enemy splits into small enemies when it
// leaves the arena: whenever the component is disabled (it died and went
// back to its pool, or it was destroyed, e.g. by the spawner's crowding
// control).
//
// A split makes GameData.NumberOfSmallEnemies attempts; each plays the
// haptic feedback and asks the spawner for a simple (normal) enemy at the
// multiple enemy's position, which draws its own depth layer and may be
// refused by that layer's cap; a small enemy that came is flung in a random
// direction with an impulse of MultipleEnemyExplosionForce.
//
// No split happens while the spawner is gone or going away with the scene:
// the round is over then. GameData, the spawner and the haptic service come
// by injection (the last two optional).

#include "engine/core/Component.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Utility {
class HapticService;
}

namespace GameTemplate::Gameplay {

class EnemiesSpawner;

class MultipleEnemyBehaviour final : public Engine::Component {
public:
    void Construct(const Scripts::GameData::GameData& gameData, EnemiesSpawner* enemiesSpawner,
                   const Scripts::Utility::HapticService* hapticService);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void OnDisable() override;

private:
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<EnemiesSpawner> _enemiesSpawner;
    const Scripts::Utility::HapticService* _hapticService = nullptr;
};

}  // namespace GameTemplate::Gameplay
