#pragma once
// HomingRocketWeapon: the player's extra weapon that launches volleys of
// homing rockets (see HomingRocket). The player's controller switches it on
// by activating its object, once per round.
//
// From the moment it first starts it launches a volley at once and then
// every GameData.HomingRocketLaunchInterval seconds of game time, for as
// long as its object stays active. A volley gives one rocket to each enemy
// collider within HomingRocketDetectionRadius of the weapon's (x, y), in the
// order the physics query returns them (nearest surface first, at most
// 256), up to HomingRocketsPerVolley rockets (read at each volley, so
// upgrades apply to the next); with no enemy in range nothing is fired.
//
// GameData and the rocket pool ("HomingRocketPool") come by injection;
// without either nothing is fired. A pooled object without a HomingRocket
// is placed but gets no target.

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/routines/Routine.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

struct HomingRocketWeaponDef {
    // The layers whose colliders are targets.
    Engine::LayerMask enemiesLayerMask;
};

class HomingRocketWeapon final : public Engine::Component {
public:
    static constexpr int kMaxHits = 256;

    explicit HomingRocketWeapon(HomingRocketWeaponDef def);

    void Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::SceneObjectPool* homingRocketPool);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // A volley now, then one every launch interval, forever.
    [[nodiscard]] Engine::Routine LaunchRocketsRoutine();
    // One volley now.
    void LaunchRockets();

protected:
    void Start() override;

private:
    Engine::LayerMask _enemiesLayerMask;
    std::array<Engine::WeakRef<Engine::Collider2D>, kMaxHits> _hits;
    const GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<GameTemplate::Gameplay::SceneObjectPool> _homingRocketPool;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
