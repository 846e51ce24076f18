#pragma once
// UnitBehaviour: the health of a unit, the player or an enemy.
//
// MakeDamage takes hit points and shows them as a floating number over
// enemies (from the "TextPool"; a pool object without a TextRenderer goes
// straight back). Hits that land on the same enemy within
// kDamageNumberMergeWindow of game time after its number appeared add up in
// that number instead of stacking new ones on it. A hurt enemy is pushed along the attack's
// direction times GameData.PlayerBulletPushForce and bounces; a hurt player
// shows the "PlayerDamageEffect" overlay for PlayerDamageEffectDuration.
// The hit that brings the hit points to 0 or below kills the unit, exactly
// once per activation: UnitDied goes out on the shared bus first (the unit
// is still in place while it is delivered), then an enemy's death explosion
// plays (an explosive enemy also bursts and announces ExplosionEvent), and
// last the unit goes back to its pool, or is destroyed when it has none.
// Later hits are ignored until SetHp gives the unit new hit points.
//
// Collaborators come by injection: GameData (required), the "TextPool",
// the "PlayerDamageEffect" object and the explosion service (each optional:
// without it that part of the feedback is skipped). The pool, the text
// pool, the overlay and the animator are borrowed and may go away.
//
// UnitSpawned goes out from Start, once per scene object.

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/TextRenderer.h"
#include "game/core/IExplosionService.h"
#include "game/core/SceneObjectPool.h"
#include "game/core/data/GameData.h"
#include "game/core/units/IDamageable.h"
#include "game/core/units/IHpBarTarget.h"
#include "game/core/units/IPoolable.h"

namespace GameTemplate::Gameplay {

struct UnitBehaviourDef {
    Scripts::GameData::UnitType unitType = Scripts::GameData::UnitType::Enemy;
    // Plays the "enemy_bounce" reaction of a hurt enemy; may be absent.
    Engine::Render::Animator* animator = nullptr;
};

class UnitBehaviour final : public Engine::Component, public IDamageable, public IHpBarTarget, public IPoolable {
public:
    // Seconds the damage number rises and fades.
    static constexpr float DURATION = 1.0f;
    static constexpr float kDamageNumberRise = 0.75f;
    static constexpr float kDamageNumberMergeWindow = 0.2f;

    explicit UnitBehaviour(UnitBehaviourDef def = {});

    void Construct(const Scripts::GameData::GameData& gameData, SceneObjectPool* textPool,
                   Engine::GameObject* playerDamageEffect, Scripts::Utility::IExplosionService* explosionService);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Sets both the current and the maximum hit points: used to give a unit
    // its hit points and by healing, which raises the maximum too.
    void SetHp(float hp);

    void MakeDamage(float value, Engine::Vector2 direction) override;
    [[nodiscard]] float GetHp() const override { return _hp; }
    [[nodiscard]] float Hp() const override { return _hp; }
    [[nodiscard]] float MaxHp() const override { return _maxHp; }
    [[nodiscard]] Scripts::GameData::UnitType UnitType() const { return _unitType; }

    [[nodiscard]] SceneObjectPool* GetPool() const override { return _sceneObjectPool.get(); }
    void SetPool(SceneObjectPool* pool) override { _sceneObjectPool = pool; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void ShowDamage(float value);
    // Adds `value` to the number of the last moment; false when there is none.
    bool AddToDamageNumber(float value);
    void Hurt(Engine::Vector2 direction);
    void Die();
    void ExplodeEnemy();
    void DisablePlayerDamage();

    Scripts::GameData::UnitType _unitType;
    Engine::WeakRef<Engine::Render::Animator> _animator;
    float _hp = 0.0f;
    float _maxHp = 0.0f;
    Engine::WeakRef<SceneObjectPool> _textPool;
    Engine::WeakRef<Engine::GameObject> _playerDamageEffect;
    Engine::WeakRef<Scripts::Utility::IExplosionService> _explosionService;
    const Scripts::GameData::GameData* _gameData = nullptr;
    Engine::WeakRef<SceneObjectPool> _sceneObjectPool;
    bool _wasReleased = false;
    Engine::WeakRef<Engine::Rigidbody2D> _body;
    // The number of the hits of the last moment: what it adds up, since when.
    Engine::WeakRef<Engine::Render::TextRenderer> _damageNumber;
    float _damageNumberTotal = 0.0f;
    float _damageNumberTime = 0.0f;
};

}  // namespace GameTemplate::Gameplay
