#pragma once
// PlayerBehaviour: the player's controller.
//
// Every frame it hands the input layer's steering to the mover, with a dead
// zone per axis (a component below 0.01 becomes 0). It switches the six
// extra weapons on (a weapon is on while its object is active), and it is
// the one listener that turns level-ups and skill records into changes of
// the player's weapons and of GameData's run-time deltas:
// - WeaponLevelUp releases the held pointer and switches on every weapon
//   whose activation level is the new level;
// - the machine-gun record raises the main gun's bullet speed and damage
//   and multiplies its cooldown by a factor;
// - a skill of an extra weapon switches the weapon on when it is off and
//   upgrades it (through GameData) when it is on;
// - heal sets the hit points and their maximum to current + amount; speed
//   raises the mover's speed; pickup radius and experience gain change
//   GameData.
// Weapons that the start (activation level below 2) or a level-up switched
// on are upgraded by their first skill pick already. Weapons are never
// switched off during a round.
//
// It hears its twelve records on the shared bus from Start until it is
// destroyed. GameData and the input handler come by injection (Construct);
// UnitsHandler calls Initialize once, right after creating the player. The
// references of the definition are borrowed parts of the player's object; a
// missing one makes what needs it do nothing.

#include "engine/core/Component.h"
#include "events/IEventListener.h"
#include "game/core/data/GameData.h"
#include "game/core/units/UnitBehaviour.h"
#include "game/player/IAiming.h"
#include "game/player/IUpgradableGun.h"
#include "game/player/InputHandler.h"
#include "game/player/PhysicsMovementBehaviour.h"
#include "game/records/BallShieldEffectEvent.h"
#include "game/records/BlackHoleEffectEvent.h"
#include "game/records/ChainLightingEffectEvent.h"
#include "game/records/EXPGainEffectEvent.h"
#include "game/records/HomingRocketEffectEvent.h"
#include "game/records/HpHealEffectEvent.h"
#include "game/records/LaserEffectEvent.h"
#include "game/records/MachineGunEffectEvent.h"
#include "game/records/PickupRadiusEffectEvent.h"
#include "game/records/ShockwaveEffectEvent.h"
#include "game/records/SpeedEffectEvent.h"
#include "game/records/WeaponLevelUp.h"

namespace GameTemplate::Gameplay {

// The player's guns: the main gun's two parts and the six extra weapons,
// each a component on an object of its own inside the player's object.
struct PlayerWeapons {
    IUpgradableGun* fireBehaviour = nullptr;
    IAiming* aimingBehaviour = nullptr;
    Engine::Component* laser = nullptr;
    Engine::Component* orbitalBullet = nullptr;
    Engine::Component* explosiveWeapon = nullptr;
    Engine::Component* chainLightningWeapon = nullptr;
    Engine::Component* blackHoleWeapon = nullptr;
    Engine::Component* homingRocketWeapon = nullptr;
};

struct PlayerBehaviourDef {
    Scripts::Gameplay::PhysicsMovementBehaviour* movementBehaviour = nullptr;
    UnitBehaviour* unitBehaviour = nullptr;
    PlayerWeapons weapons;
};

class PlayerBehaviour final : public Engine::Component,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::WeaponLevelUp>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::MachineGunEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::PickupRadiusEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::HpHealEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::LaserEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::BallShieldEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::ChainLightingEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::ShockwaveEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::EXPGainEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::SpeedEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::BlackHoleEffectEvent>,
                              public QModules::EventsManager::IEventListener<Events::Gameplay::HomingRocketEffectEvent> {
public:
    // Steering components whose absolute value is below this become 0.
    static constexpr float kDeadZone = 0.01f;

    explicit PlayerBehaviour(PlayerBehaviourDef def);

    void Construct(Scripts::GameData::GameData& gameData, Input::InputHandler& inputHandler);
    void InjectDependencies(Engine::Di::DiContainer& container) override;

    // Gives the unit its hit points, the main gun its range and targets, and
    // switches on the extra weapons whose activation level is below 2.
    void Initialize(const Scripts::GameData::IUnitData& unitData, const Scripts::GameData::IShootingData& shootingData);

    // Without the weapon's reference nothing happens (its flag stays);
    // otherwise the flag takes the value and the weapon's object is made
    // active or inactive to match.
    void EnableLaser(bool flagEnabled);
    void EnableOrbitalBullet(bool flagEnabled);
    void EnableExplosiveWeapon(bool flagEnabled);
    void EnableChainLightningWeapon(bool flagEnabled);
    void EnableBlackHoleWeapon(bool flagEnabled);
    void EnableHomingRocketWeapon(bool flagEnabled);

    void OnEventSent(Events::Gameplay::WeaponLevelUp& e) override;
    void OnEventSent(Events::Gameplay::MachineGunEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::PickupRadiusEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::HpHealEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::LaserEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::BallShieldEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::ChainLightingEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::ShockwaveEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::EXPGainEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::SpeedEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::BlackHoleEffectEvent& e) override;
    void OnEventSent(Events::Gameplay::HomingRocketEffectEvent& e) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using WeaponRef = Engine::WeakRef<Engine::Component>;

    static void EnableWeapon(const WeaponRef& weapon, bool& flag, bool flagEnabled);

    Engine::WeakRef<Scripts::Gameplay::PhysicsMovementBehaviour> _movementBehaviour;
    Engine::WeakRef<IUpgradableGun> _fireBehaviour;
    Engine::WeakRef<UnitBehaviour> _unitBehaviour;
    Engine::WeakRef<IAiming> _aimingBehaviour;
    WeaponRef _laser;
    WeaponRef _orbitalBullet;
    WeaponRef _explosiveWeapon;
    WeaponRef _chainLightningWeapon;
    WeaponRef _blackHoleWeapon;
    WeaponRef _homingRocketWeapon;
    Engine::WeakRef<Input::InputHandler> _inputHandler;
    Scripts::GameData::GameData* _gameData = nullptr;
    bool _laserEnabled = false;
    bool _orbitalBulletEnabled = false;
    bool _explosiveWeaponEnabled = false;
    bool _chainLightningWeaponEnabled = false;
    bool _blackHoleWeaponEnabled = false;
    bool _homingRocketWeaponEnabled = false;
    Engine::Vector2 _direction;
};

}  // namespace GameTemplate::Gameplay
