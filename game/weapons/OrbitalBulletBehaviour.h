#pragma once
// OrbitalBulletBehaviour: the ball that circles the player. Each physics
// step it turns about the player's position by GameData.OrbitalWeaponSpeed
// (degrees per second) and is then pulled back onto the circle of
// GameData.OrbitalWeaponRadius, so it follows a moving player without
// drifting; it starts on the player's right.
//
// At most once per check interval of game time it looks for one collider on
// the enemies' layers within a circle of the orbit's radius (not the ball's
// size) around the ball: an IDamageable there takes
// GameData.OrbitalWeaponDamage with no push; anything else there (a stray
// projectile) is destroyed.
//
// GameData is read afresh at every step, so upgrades take effect at once;
// without it (before injection) the ball stays put. The player's transform
// is a borrowed scene reference; without it the ball does nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "game/core/data/GameData.h"

namespace GameTemplate::Gameplay {

struct OrbitalBulletBehaviourDef {
    // The centre of the orbit.
    Engine::Transform* playerTransform = nullptr;
    // What the ball damages.
    Engine::LayerMask enemiesLayer;
    // Seconds of game time between two damage checks.
    float checkInterval = 0.1f;
    // The axis of the orbit; about the depth axis the ball turns
    // counter-clockwise.
    Engine::Vector3 orbitDirection{0.0f, 0.0f, 1.0f};
};

class OrbitalBulletBehaviour final : public Engine::Component {
public:
    explicit OrbitalBulletBehaviour(OrbitalBulletBehaviourDef def);

    void Construct(const Scripts::GameData::GameData& gameData);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Orbit(Engine::Vector3 center);
    void CheckDamage();

    Engine::WeakRef<Engine::GameObject> _playerTransform;
    Engine::LayerMask _enemiesLayer;
    float _checkInterval;
    Engine::Vector3 _orbitDirection;
    const Scripts::GameData::GameData* _gameData = nullptr;
    float _lastCheckTime = 0.0f;
};

}  // namespace GameTemplate::Gameplay
