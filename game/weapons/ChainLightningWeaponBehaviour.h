#pragma once
// ChainLightningWeaponBehaviour: lightning that jumps from enemy to enemy.
//
// A chain starts with the first physics step after the weapon is switched
// on and then every ChainLightningWeaponCooldown +
// ChainLightningWeaponDelayBetweenChains x ChainLightningWeaponMaxHits
// seconds (GameData; a chain's own length is part of the period). It makes
// up to MaxHits links: the first to the enemy nearest the weapon within
// ChainLightningWeaponInitialShotDistance, every later one to the enemy
// nearest the one struck last within ChainLightningWeaponJumpDistance, never
// to one struck before in the same chain. Each struck collider takes
// ChainLightningWeaponDamage with no push if it has an IDamageable (a chain
// jumps on through colliders without one) and glows if it has an
// EnemyBehaviour; the line shows the link for DelayBetweenChains, then the
// next link starts where the last one ended, even if that enemy has moved
// or died since. An empty neighbourhood ends the chain early.
//
// "Nearest" is between the transforms' (x, y); of equal distances the one
// the overlap query returned first wins. The query reaches at most
// kMaxCandidates colliders, the nearest.
//
// GameData is read afresh at every use, so upgrades take effect at once;
// without it (before injection) the weapon never fires. The line renderer
// is a borrowed part of the weapon's object, off in the template. Switching
// the weapon off ends a chain in progress and clears the line.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/routines/Routine.h"
#include "game/core/data/GameData.h"

namespace Engine {
class Collider2D;
}

namespace GameTemplate::Scripts::Gameplay::Shooting {

struct ChainLightningWeaponBehaviourDef {
    // Which colliders can be struck.
    Engine::LayerMask enemyLayerMask;
    // Draws the current link; two points.
    Engine::Render::LineRenderer* lineRenderer = nullptr;
};

class ChainLightningWeaponBehaviour final : public Engine::Component {
public:
    static constexpr int kMaxCandidates = 256;
    // The depth of the line's points.
    static constexpr float kLineDepth = -1.0f;

    explicit ChainLightningWeaponBehaviour(ChainLightningWeaponBehaviourDef def);

    void Construct(const GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // One chain from `currentPos`.
    Engine::Routine ChainRoutine(Engine::Vector3 currentPos);
    // Shows one link from `start` to `end`.
    void UpdateChainLightning(Engine::Vector3 start, Engine::Vector3 end);
    // Forgets the struck enemies and puts both line points at the origin.
    void ResetValues();

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    // The collider nearest `from` among the first `count` candidates that
    // was not struck yet; nullptr when there is none.
    [[nodiscard]] Engine::Collider2D* NearestNotHit(int count, Engine::Vector3 from) const;
    [[nodiscard]] bool WasHit(const Engine::GameObject& enemy) const;
    void Strike(Engine::Collider2D& target);

    Engine::LayerMask _enemyLayerMask;
    Engine::WeakRef<Engine::Render::LineRenderer> _lineRenderer;
    // The enemies struck in the current chain; weak, so that an object
    // destroyed during the chain is never confused with a new one.
    std::vector<Engine::WeakRef<Engine::GameObject>> _hitEnemies;
    float _currentCooldown = 0.0f;
    Engine::Vector3 _lastHitPosition;
    const GameData::GameData* _gameData = nullptr;
    std::array<Engine::WeakRef<Engine::Collider2D>, kMaxCandidates> _candidates;
};

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
