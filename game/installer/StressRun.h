#pragma once
// StressRun: turns the gameplay round into a full arena for measuring the
// cost of a crowd.
//
// As soon as the round's player, the spawner and the skill system exist,
// it gives the player hit points no crowd can take in a run, draws every
// pickup to the player, picks each of the six extra weapons' skills five
// times (the first pick switches the weapon on, the four after it upgrade
// it: level 5 each) and holds the spawner at `enemies` live enemies of
// kEnemyHpFactor times the usual hit points. Bullets, pickups and level-ups
// go on as in a normal round. When the arena first holds its crowd, the runtime's
// frame profiler starts, so that its report covers the full arena only.
//
// Finds its collaborators in the scene by type; main thread only.

#include "engine/core/Component.h"
#include "game/core/data/GameData.h"
#include "game/enemies/EnemiesSpawner.h"

namespace GameTemplate::Gameplay {

struct StressRunDef {
    int enemies = 350;
};

class StressRun final : public Engine::Component {
public:
    static constexpr int kWeaponLevel = 5;
    static constexpr float kPlayerHp = 1.0e9f;
    // Every pickup in the arena flies to the player, so that the pickups of
    // a steady stream of kills do not pile up for ever.
    static constexpr float kPickupAttraction = 1000.0f;
    // Level-5 weapons empty a dense crowd within a second; tougher enemies
    // keep it standing, with a steady trickle of kills and pickups.
    static constexpr float kEnemyHpFactor = 10.0f;

    explicit StressRun(StressRunDef def) : _enemies(def.enemies) {}

    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Update() override;

private:
    // True once the arena is set up.
    bool SetUp();

    int _enemies;
    Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<EnemiesSpawner> _spawner;
    bool _setUp = false;
    bool _measuring = false;
};

}  // namespace GameTemplate::Gameplay
