#pragma once
// LaserBehaviour: the player's laser. It fires a beam straight down from its
// own position, on for GameData.LaserDuration and then off for
// GameData.LaserCooldown; the first beam comes in the first physics step
// after the weapon is switched on.
//
// While the beam is on (its line renderer is enabled) every physics step
// casts a ray straight down, of unlimited length, on the enemies' layers:
// the first collider hit ends the beam and, if it has an IDamageable, takes
// GameData.LaserDamage with no push; an EnemyBehaviour on it also glows.
// A target that stays under the beam therefore takes LaserDamage about
// LaserDuration / physics step times per beam. With nothing below, the beam
// is drawn 100 units down. The line's points and the impact effect follow
// the beam at depth -1.
//
// GameData is read afresh at every use, so upgrades take effect at once;
// without it (before injection) the laser never fires. The line renderer
// and the impact effect are borrowed parts of the weapon's object, both off
// in the template; without a line renderer the beam acts only once per shot.
// Switching the weapon off ends a beam in progress.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/routines/Routine.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {

struct LaserBehaviourDef {
    // What the beam can hit.
    Engine::LayerMask enemiesLayer;
    // The visible beam, with two points; its enabled flag is the beam's state.
    Engine::Render::LineRenderer* lineRenderer = nullptr;
    // Shown at the beam's end while the beam is on.
    Engine::GameObject* laserEffect = nullptr;
};

class LaserBehaviour final : public Engine::Component {
public:
    // How far down the beam is drawn when it hits nothing.
    static constexpr float kMissLength = 100.0f;
    // The depth of the beam's points and of the impact effect.
    static constexpr float kBeamDepth = -1.0f;

    explicit LaserBehaviour(LaserBehaviourDef def);

    void Construct(const Scripts::GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // One cast of the beam: damage to what is below, and the line and effect
    // moved to match.
    void DoLaserAction();
    // A whole beam: on, one action at once, off after LaserDuration.
    Engine::Routine ShootLaser();

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool IsBeamOn() const;
    void SwitchBeam(bool on);

    Engine::LayerMask _enemiesLayer;
    Engine::WeakRef<Engine::Render::LineRenderer> _lineRenderer;
    Engine::WeakRef<Engine::GameObject> _laserEffect;
    float _currentCooldown = 0.0f;
    Engine::Vector3 _firstPos;
    Engine::Vector3 _secondPos;
    const Scripts::GameData::GameData* _gameData = nullptr;
};

}  // namespace GameTemplate::Gameplay
