/*
 * Steps the object towards a stored point every frame and runs the arrival sequence once it is
 * close enough. Update drives that sequence through two public methods, of which
 * ExplosionFireEffect destroys the object even when no effect can be shown. The target has to be
 * set before the first Update, or the rocket heads for the default point.
 */
#include "game/records/WeaponFired.h"
#include "game/weapons/Rocket.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

void Rocket::Construct(const GameData::GameData& gameData, GameTemplate::Gameplay::SceneObjectPool* blackHolePool,
                       Utility::IExplosionService* explosionService) {
    // Only the address is kept, so the game data must outlive the rocket.
    _gameData = &gameData;
    _blackHolePool = blackHolePool;
    _explosionService = explosionService;
}

void Rocket::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>(),
              container.TryResolve<GameTemplate::Gameplay::SceneObjectPool>("BlackHolePool"),
              container.TryResolve<Utility::IExplosionService>());
}

Engine::Vector2 Rocket::GetDirection() { return _targetPos - transform().position().xy(); }

void Rocket::Update() {
    if (_gameData == nullptr) return;
    // MoveTowards stops at the target rather than overshooting: at speed 10 and a 0.05 s frame, a
    // target 0.3 away is reached exactly.
    const Engine::Vector2 next = Engine::Vector2::MoveTowards(transform().position().xy(), _targetPos,
                                                              _gameData->RocketSpeed() * Engine::Time::deltaTime());
    transform().position({next.x, next.y, 0.0f});
    if (Engine::Vector2::Distance(next, _targetPos) > kArrivalDistance) return;
    // The hole comes first because the effect call ends by destroying this object. It opens at the
    // rocket's own position, up to 0.1 short of the target, while the burst is shown at the
    // target.
    CreateBlackHole();
    ExplosionFireEffect({_targetPos.x, _targetPos.y, 0.0f});
}

void Rocket::CreateBlackHole() {
    GameTemplate::Gameplay::SceneObjectPool* pool = _blackHolePool.get();
    if (pool == nullptr) return;
    // When the pool yields nothing, no WeaponFired is sent either.
    if (Engine::GameObject* hole = pool->GetItem()) {
        hole->transform().position(transform().position());
        Events::Gameplay::WeaponFired::Notify(Events::Gameplay::WeaponKind::BlackHole);
    }
}

void Rocket::ExplosionFireEffect(Engine::Vector3 point) {
    Utility::IExplosionService* effects = _explosionService.get();
    if (effects != nullptr && _gameData != nullptr) {
        effects->StartEffect(Utility::ExplosionType::ExplosionFire, point, _gameData->ExplosionFireDuration());
    }
    Engine::Destroy(gameObject());
}

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
