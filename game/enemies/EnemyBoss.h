#pragma once
// EnemyBoss: the boss's periodic shove. Every BossData.BossEnemyCooldown
// seconds of game time (the first in its first physics step) it plays its
// effect and pushes every body that a circle of BossEnemyPushRadius, cast
// from the boss along its direction over that radius, touches on the push
// mask, with a force of the direction times BossEnemyPushForce.
//
// The direction is the object's IDirectionable (on the boss, the way from
// its target point to the player, not normalised: the farther the player,
// the harder the shove); without one the cast finds only what touches the
// boss, and nothing is pushed.
//
// GameData comes by injection. The effect is a borrowed part of the boss on
// an object of its own, hidden at start.

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/IDirectionable.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {

struct EnemyBossDef {
    // What the shove pushes.
    Engine::LayerMask pushLayerMask;
    Engine::Render::ParticleSystem* effect = nullptr;
};

class EnemyBoss final : public Engine::Component {
public:
    static constexpr size_t kMaxPushed = 256;

    explicit EnemyBoss(EnemyBossDef def = {});

    void Construct(const Scripts::GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Shove();

    Engine::LayerMask _pushLayerMask;
    Engine::WeakRef<Engine::Render::ParticleSystem> _effect;
    std::array<Engine::RaycastHit2D, kMaxPushed> _raycastHits;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Scripts::Utility::IDirectionable> _directionable;
    float _currentCooldown = 0.0f;
};

}  // namespace GameTemplate::Gameplay
