/*
 * Launches volleys of rockets from a routine that alternates a volley with a wait. Each volley
 * makes one overlap query and pairs the rocket of each turn with the hit of the same index. The
 * hits sit in a member buffer that the next query refills, so they serve the current volley alone.
 */
#include "game/records/WeaponFired.h"
#include "game/weapons/HomingRocketWeapon.h"

#include <algorithm>

#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/weapons/HomingRocket.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

HomingRocketWeapon::HomingRocketWeapon(HomingRocketWeaponDef def) : _enemiesLayerMask(def.enemiesLayerMask) {}

void HomingRocketWeapon::Construct(const GameData::GameData& gameData,
                                   GameTemplate::Gameplay::SceneObjectPool* homingRocketPool) {
    _gameData = &gameData;
    _homingRocketPool = homingRocketPool;
}

void HomingRocketWeapon::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>(),
              container.TryResolve<GameTemplate::Gameplay::SceneObjectPool>("HomingRocketPool"));
}

void HomingRocketWeapon::Start() {
    // This check lets the routine read the interval without one of its own, so GameData has to be
    // injected before Start.
    if (_gameData != nullptr) Engine::StartRoutine(*this, LaunchRocketsRoutine());
}

Engine::Routine HomingRocketWeapon::LaunchRocketsRoutine() {
    while (true) {
        LaunchRockets();
        // The interval is read after each volley, so a changed value applies from the next wait,
        // not to one already running.
        co_await Engine::WaitForSeconds{_gameData->HomingRocketLaunchInterval()};
    }
}

void HomingRocketWeapon::LaunchRockets() {
    GameTemplate::Gameplay::SceneObjectPool* pool = _homingRocketPool.get();
    if (_gameData == nullptr || pool == nullptr) return;
    const Engine::Vector3 position = transform().position();
    const int found = Engine::Physics2D::OverlapCircleAll(position.xy(), _gameData->HomingRocketDetectionRadius(),
                                                          _hits, _enemiesLayerMask);
    // With 5 hits and 3 rockets per volley the first 3 hits get one each; with 2 hits only 2
    // rockets are launched.
    const int volley = std::min(found, _gameData->HomingRocketsPerVolley());
    // One notice for the whole volley, not one per rocket.
    if (volley > 0) Events::Gameplay::WeaponFired::Notify(Events::Gameplay::WeaponKind::Rocket);
    for (int i = 0; i < volley; ++i) {
        Engine::GameObject* rocket = pool->GetItem();
        if (rocket == nullptr) continue;
        rocket->transform().position(position);
        Engine::Collider2D* target = _hits[static_cast<size_t>(i)].get();
        auto* homing = rocket->GetComponent<HomingRocket>();
        if (homing != nullptr && target != nullptr) homing->SetTarget(target->transform());
    }
}

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
