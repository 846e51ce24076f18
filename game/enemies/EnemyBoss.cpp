/*
 * Runs the boss's repeating shove from the physics step. FixedUpdate counts one cooldown down and
 * calls Shove when it runs out; Shove replays the effect, casts a circle into the member hit
 * buffer and adds a force to the bodies found. Nothing happens until GameData has been injected.
 */
#include "game/enemies/EnemyBoss.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace GameTemplate::Gameplay {

using Scripts::GameData::GameData;

EnemyBoss::EnemyBoss(EnemyBossDef def) : _pushLayerMask(def.pushLayerMask), _effect(def.effect) {}

void EnemyBoss::Construct(const GameData& gameData) { _gameData = &gameData; }

void EnemyBoss::InjectDependencies(Engine::Di::DiContainer& container) { Construct(container.Resolve<GameData>()); }

void EnemyBoss::Start() {
    _directionable = GetComponent<Scripts::Utility::IDirectionable>();
    if (Engine::Render::ParticleSystem* effect = _effect.get()) effect->gameObject().SetActive(false);
}

void EnemyBoss::FixedUpdate() {
    if (_gameData == nullptr) return;
    // The cooldown restarts in full and the overshoot is dropped. With a cooldown of 0.05 and
    // steps of 0.02 it goes 0.03, 0.01, -0.01, so shoves come every third step, 0.06 apart.
    _currentCooldown -= Engine::Time::deltaTime();
    if (_currentCooldown > 0.0f) return;
    _currentCooldown = _gameData->BossData().BossEnemyCooldown();
    Shove();
}

void EnemyBoss::Shove() {
    if (Engine::Render::ParticleSystem* effect = _effect.get()) {
        effect->gameObject().SetActive(true);
        effect->Play();
    }
    const Scripts::GameData::BossData boss = _gameData->BossData();
    Scripts::Utility::IDirectionable* directionable = _directionable.get();
    const Engine::Vector2 direction =
        directionable != nullptr ? directionable->GetDirection() : Engine::Vector2::zero();
    const Engine::Vector3 position = transform().position();
    const float radius = boss.BossEnemyPushRadius();
    // The radius serves twice, as the circle's size and as the cast's length: with 3, the sweep
    // reaches up to 6 units ahead of the boss.
    const int hits = Engine::Physics2D::CircleCast({position.x, position.y}, radius, direction, radius, _raycastHits,
                                                   _pushLayerMask);
    // The direction's length scales the force: with a push force of 10, (3, 4) gives (30, 40), and
    // (6, 8) gives twice that.
    const Engine::Vector2 force = direction * boss.BossEnemyPushForce();
    for (int i = 0; i < hits; ++i) {
        if (Engine::Rigidbody2D* body = _raycastHits[static_cast<size_t>(i)].rigidbody()) body->AddForce(force);
    }
}

}  // namespace GameTemplate::Gameplay
