#pragma once
// EnemyBehaviour: what every enemy does to the player by touching it, and
// the glow it shows while struck by lightning.
//
// Contact damage: at most once per GameData.DamageInterval of game time the
// enemy checks, with a circle of its collider's radius, whether it touches
// something on its layer mask; the first touched object with an IDamageable
// takes the contact damage. So an enemy resting against the player hurts it
// once per interval, and after losing contact the next touch hurts at the
// next check.
//
// Construct gives a shooting enemy's aiming (if the enemy has one) the range
// and target layers of EnemiesData.ShootingData and sets the contact damage
// to that gun's bullet damage; the spawner then sets it to
// EnemiesData.DamagePerSecond at every spawn.
//
// GameData and the explosion service come by injection (the service is
// optional: without it the glow shows and nothing ends it). The aiming part
// and the glow object are borrowed parts of the enemy.

#include <array>

#include "engine/core/Component.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/IExplosionService.h"
#include "game/core/data/GameData.h"
#include "game/core/units/IDamageable.h"
#include "game/player/IAiming.h"

namespace GameTemplate::Gameplay {

struct EnemyBehaviourDef {
    // What the contact check can hit: the player.
    Engine::LayerMask layerMask;
    // Present on shooting enemies.
    IAiming* aimingBehaviour = nullptr;
    // Shown while the enemy is struck by lightning; a part of the enemy.
    Engine::GameObject* electricGlowObj = nullptr;
};

class EnemyBehaviour final : public Engine::Component {
public:
    explicit EnemyBehaviour(EnemyBehaviourDef def = {});

    void Construct(const Scripts::GameData::GameData& gameData, Scripts::Utility::IExplosionService* explosionService);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Damage dealt per contact hit.
    void SetDamagePower(float value) { _damage = value; }
    // Shows the glow and a lightning spark for GameData.ElectricGlowDuration.
    void EnableElectricGlow();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    // Casts the contact circle into _raycastHits; the number of hits.
    [[nodiscard]] int CastAround();
    [[nodiscard]] IDamageable* FirstDamageable(int hits) const;

    Engine::LayerMask _layerMask;
    Engine::WeakRef<IAiming> _aimingBehaviour;
    Engine::WeakRef<Engine::GameObject> _electricGlowObj;
    float _damage = 0.0f;
    float _lastCheckTime = 0.0f;
    // -1: no hit since contact was lost.
    float _lastDamageTime = -1.0f;
    std::array<Engine::RaycastHit2D, 2> _raycastHits;
    Engine::WeakRef<Engine::CircleCollider2D> _collider;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<Scripts::Utility::IExplosionService> _explosionService;
};

}  // namespace GameTemplate::Gameplay
