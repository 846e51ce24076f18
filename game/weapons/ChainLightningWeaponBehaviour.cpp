/*
 * Strikes enemies one after another, each link starting where the last one ended. FixedUpdate
 * counts down the cooldown and starts ChainRoutine, which for each link searches a circle, picks
 * the nearest enemy not yet struck, draws the line, deals the damage and waits. The list of struck
 * enemies, the candidate buffer and the line belong to the weapon and not to one chain, so chains
 * are meant to run one at a time.
 */
#include "game/records/WeaponFired.h"
#include "game/weapons/ChainLightningWeaponBehaviour.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/units/IDamageable.h"
#include "game/enemies/EnemyBehaviour.h"

namespace GameTemplate::Scripts::Gameplay::Shooting {

ChainLightningWeaponBehaviour::ChainLightningWeaponBehaviour(ChainLightningWeaponBehaviourDef def)
    : _enemyLayerMask(def.enemyLayerMask), _lineRenderer(def.lineRenderer) {}

void ChainLightningWeaponBehaviour::Construct(const GameData::GameData& gameData) { _gameData = &gameData; }

void ChainLightningWeaponBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<GameData::GameData>());
}

void ChainLightningWeaponBehaviour::FixedUpdate() {
    if (_gameData == nullptr) return;
    _currentCooldown -= Engine::Time::fixedDeltaTime();
    if (_currentCooldown > 0.0f) return;
    // Adds the time a full chain takes, so the cooldown proper follows the chain: 2 seconds with 5
    // hits 0.1 apart gives 2.5. A chain that ends early does not shorten it.
    _currentCooldown = _gameData->ChainLightningWeaponCooldown() +
                       _gameData->ChainLightningWeaponDelayBetweenChains() *
                           static_cast<float>(_gameData->ChainLightningWeaponMaxHits());
    // The start point is passed by value, so the weapon may move on while the chain runs.
    Engine::StartRoutine(*this, ChainRoutine(transform().position()));
}

// A chain cut short by the weapon going off would leave its link on screen.
void ChainLightningWeaponBehaviour::OnDisable() {
    ResetValues();
    if (Engine::Render::LineRenderer* line = _lineRenderer.get()) line->enabled(false);
}

Engine::Routine ChainLightningWeaponBehaviour::ChainRoutine(Engine::Vector3 currentPos) {
    // Forgets the enemies of the previous chain, which may be struck again in this one.
    ResetValues();
    if (_gameData == nullptr) co_return;
    for (int linksTried = 0; linksTried < _gameData->ChainLightningWeaponMaxHits();) {
        // Chosen before the counter goes up: with 3 hits the first search uses the initial shot
        // distance and the next two the jump distance.
        const float radius = linksTried == 0 ? _gameData->ChainLightningWeaponInitialShotDistance()
                                             : _gameData->ChainLightningWeaponJumpDistance();
        const int count = Engine::Physics2D::OverlapCircleAll(currentPos.xy(), radius, _candidates, _enemyLayerMask);
        ++linksTried;
        Engine::Collider2D* target = NearestNotHit(count, currentPos);
        if (target == nullptr) break;
        // Recorded because the next search starts at this enemy's position, where it would
        // otherwise be the nearest again.
        _hitEnemies.emplace_back(target->gameObject());
        // Kept as a value, since the enemy may be gone once the wait is over.
        _lastHitPosition = target->transform().position();
        UpdateChainLightning(currentPos, _lastHitPosition);
        // The counter is already raised here, so 1 means the first link: one event per chain, and
        // none if no enemy was found.
        if (linksTried == 1) Events::Gameplay::WeaponFired::Notify(Events::Gameplay::WeaponKind::ChainLightning);
        Strike(*target);

        co_await Engine::WaitForSeconds{_gameData->ChainLightningWeaponDelayBetweenChains()};
        // Fetched again after the wait, during which the renderer may have been destroyed.
        if (Engine::Render::LineRenderer* line = _lineRenderer.get()) line->enabled(false);
        currentPos = _lastHitPosition;
    }
    ResetValues();
}

// Compares positions in x and y only. With candidates at 4 (already struck), 6 and 5 it returns
// the one at 5; on a tie the earlier one stays.
Engine::Collider2D* ChainLightningWeaponBehaviour::NearestNotHit(int count, Engine::Vector3 from) const {
    Engine::Collider2D* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        Engine::Collider2D* candidate = _candidates[static_cast<std::size_t>(i)].get();
        if (candidate == nullptr || WasHit(candidate->gameObject())) continue;
        const float distance = Engine::Vector2::Distance(candidate->transform().position().xy(), from.xy());
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool ChainLightningWeaponBehaviour::WasHit(const Engine::GameObject& enemy) const {
    // Compares objects and not colliders, so an enemy with several colliders on one object is
    // struck once per chain. References to destroyed enemies read as null and match nothing.
    return std::any_of(_hitEnemies.begin(), _hitEnemies.end(),
                       [&enemy](const Engine::WeakRef<Engine::GameObject>& hit) { return hit.get() == &enemy; });
}

// Relies on ChainRoutine having checked _gameData. Damage and glow are independent: a target may
// have either component, both or neither.
void ChainLightningWeaponBehaviour::Strike(Engine::Collider2D& target) {
    if (auto* damageable = target.GetComponent<GameTemplate::Gameplay::IDamageable>()) {
        damageable->MakeDamage(_gameData->ChainLightningWeaponDamage(), Engine::Vector2::zero());
    }
    if (auto* enemy = target.GetComponent<GameTemplate::Gameplay::EnemyBehaviour>()) enemy->EnableElectricGlow();
}

void ChainLightningWeaponBehaviour::UpdateChainLightning(Engine::Vector3 start, Engine::Vector3 end) {
    Engine::Render::LineRenderer* line = _lineRenderer.get();
    if (line == nullptr) return;
    line->enabled(true);
    line->SetPosition(0, {start.x, start.y, kLineDepth});
    line->SetPosition(1, {end.x, end.y, kLineDepth});
}

// Collapses the line to a point but leaves it enabled; hiding it is up to the callers.
void ChainLightningWeaponBehaviour::ResetValues() {
    _hitEnemies.clear();
    if (Engine::Render::LineRenderer* line = _lineRenderer.get()) {
        line->SetPosition(0, Engine::Vector3::zero());
        line->SetPosition(1, Engine::Vector3::zero());
    }
}

}  // namespace GameTemplate::Scripts::Gameplay::Shooting
