/*
 * Steers a rocket towards its target frame by frame and ends it in one burst. A lost target,
 * arrival and an obstacle contact all end in ExplosionFireEffect, which asks for the object's
 * destruction. The object can still get calls while that is pending, so Update and
 * OnTriggerEnter2D test for it first. SetTarget must come before the first Update, or the rocket
 * bursts where it stands.
 */
#include "game/weapons/HomingRocket.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "game/core/units/IDamageable.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

HomingRocket::HomingRocket(HomingRocketDef def) : _obstaclesLayerMask(def.obstaclesLayerMask) {}

void HomingRocket::Construct(const GameData::GameData& gameData, Utility::IExplosionService* explosionService) {
    _gameData = &gameData;
    _explosionService = explosionService;
}

void HomingRocket::InjectDependencies(Engine::Di::DiContainer& container) {
    // GameData is required here, while the explosion service may be absent; the rocket then bursts
    // unseen.
    Construct(container.Resolve<GameData::GameData>(), container.TryResolve<Utility::IExplosionService>());
}

void HomingRocket::SetTarget(Engine::Transform& newTarget) { _target = &newTarget.gameObject(); }

Engine::Vector2 HomingRocket::GetDirection() {
    const Engine::GameObject* target = _target.get();
    if (target == nullptr) return Engine::Vector2::zero();
    return target->transform().position().xy() - transform().position().xy();
}

void HomingRocket::Update() {
    // A burst during this frame's physics steps already finished the rocket.
    if (gameObject().IsDestroyPending()) return;
    Engine::GameObject* target = _target.get();
    // Comes before the GameData check, so a rocket without a target is removed even if nothing was
    // injected.
    if (target == nullptr) {
        ExplosionFireEffect(transform().position());
        return;
    }
    if (_gameData == nullptr) return;
    const Engine::Vector3 goal = target->transform().position();
    // The step never passes the goal. At speed 10 and a frame of 0.02 it covers 0.2, so a rocket
    // 0.25 away ends 0.05 from the goal and counts as arrived in this same frame.
    const Engine::Vector2 next = Engine::Vector2::MoveTowards(
        transform().position().xy(), goal.xy(), _gameData->HomingRocketSpeed() * Engine::Time::deltaTime());
    transform().position({next.x, next.y, 0.0f});
    if (Engine::Vector2::Distance(next, goal.xy()) > kArrivalDistance) return;
    if (auto* damageable = target->GetComponent<GameTemplate::Gameplay::IDamageable>()) {
        damageable->MakeDamage(_gameData->HomingRocketDamage(), Engine::Vector2::zero());
    }
    // The goal was copied before the damage, so the burst point holds whatever the damage did to
    // the target.
    ExplosionFireEffect(goal);
}

void HomingRocket::OnTriggerEnter2D(Engine::Collider2D& other) {
    // One physics step can bring several contacts; after the first has caused a burst, the others
    // stop here.
    if (gameObject().IsDestroyPending() || !_obstaclesLayerMask.Contains(other.gameObject().layer())) return;
    ExplosionFireEffect(transform().position());
}

void HomingRocket::ExplosionFireEffect(Engine::Vector3 point) {
    Utility::IExplosionService* effects = _explosionService.get();
    if (effects != nullptr && _gameData != nullptr) {
        effects->StartEffect(Utility::ExplosionType::HomingRocket, point, _gameData->ExplosionFireDuration());
    }
    Engine::Destroy(gameObject());
}

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
