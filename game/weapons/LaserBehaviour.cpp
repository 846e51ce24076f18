/*
 * Runs a beam that switches on and off in a fixed rhythm, driven by the physics step. The line
 * renderer's enabled flag is the state the methods share: ShootLaser sets and clears it around a
 * wait, FixedUpdate repeats the beam's action while it is set, and OnDisable clears it.
 */
#include "game/records/WeaponFired.h"
#include "game/weapons/LaserBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics2D.h"
#include "game/core/units/IDamageable.h"
#include "game/enemies/EnemyBehaviour.h"

namespace GameTemplate::Gameplay {

LaserBehaviour::LaserBehaviour(LaserBehaviourDef def)
    : _enemiesLayer(def.enemiesLayer), _lineRenderer(def.lineRenderer), _laserEffect(def.laserEffect) {}

void LaserBehaviour::Construct(const Scripts::GameData::GameData& gameData) { _gameData = &gameData; }

void LaserBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    Construct(container.Resolve<Scripts::GameData::GameData>());
}

bool LaserBehaviour::IsBeamOn() const {
    const Engine::Render::LineRenderer* line = _lineRenderer.get();
    return line != nullptr && line->enabled();
}

void LaserBehaviour::FixedUpdate() {
    if (_gameData == nullptr) return;
    // Tested before a new beam is started, so the step that starts one does not act both here and
    // in ShootLaser.
    if (IsBeamOn()) DoLaserAction();
    _currentCooldown -= Engine::Time::fixedDeltaTime();
    if (_currentCooldown > 0.0f) return;
    Engine::StartRoutine(*this, ShootLaser());
    // The timer also runs while the beam is on, so the duration is added: with a cooldown of 2 and
    // a duration of 0.5, beams start about 2.5 apart and leave about 2 dark.
    _currentCooldown = _gameData->LaserCooldown() + _gameData->LaserDuration();
}

// A beam cut short by the weapon going off would otherwise stay on, and hurt
// in every step, once the weapon is back.
void LaserBehaviour::OnDisable() { SwitchBeam(false); }

Engine::Routine LaserBehaviour::ShootLaser() {
    SwitchBeam(true);
    Events::Gameplay::WeaponFired::Notify(Events::Gameplay::WeaponKind::Laser);
    // Acting before the wait moves the line and the effect at once, so the beam does not show the
    // end points of the previous shot.
    DoLaserAction();
    co_await Engine::WaitForSeconds{_gameData->LaserDuration()};
    SwitchBeam(false);
}

void LaserBehaviour::SwitchBeam(bool on) {
    if (Engine::Render::LineRenderer* line = _lineRenderer.get()) line->enabled(on);
    if (Engine::GameObject* effect = _laserEffect.get()) effect->SetActive(on);
}

void LaserBehaviour::DoLaserAction() {
    if (_gameData == nullptr) return;
    const Engine::Vector3 position = transform().position();
    const Engine::RaycastHit2D hit =
        Engine::Physics2D::Raycast(position.xy(), {0.0f, -1.0f}, Engine::Physics2D::kInfinity, _enemiesLayer);
    _firstPos = position;
    if (Engine::GameObject* target = hit.gameObject()) {
        // The end point is taken before the damage, so it does not depend on what the damage does
        // to the target.
        _secondPos = {hit.point().x, hit.point().y, 0.0f};
        if (auto* damageable = target->GetComponent<IDamageable>()) {
            damageable->MakeDamage(_gameData->LaserDamage(), Engine::Vector2::zero());
        }
        if (auto* enemy = target->GetComponent<EnemyBehaviour>()) enemy->EnableElectricGlow();
    } else {
        // From a height of 4 the beam is drawn down to -96; the ray itself has no such limit.
        _secondPos = {position.x, position.y - kMissLength, 0.0f};
    }
    // Replaces the depth of both points, whichever branch set them.
    _firstPos.z = kBeamDepth;
    _secondPos.z = kBeamDepth;
    if (Engine::Render::LineRenderer* line = _lineRenderer.get()) {
        line->SetPosition(0, _firstPos);
        line->SetPosition(1, _secondPos);
    }
    if (Engine::GameObject* effect = _laserEffect.get()) effect->transform().position(_secondPos);
}

}  // namespace GameTemplate::Gameplay
