/*
 * Connects the player's parts: each frame it passes filtered steering to the mover, and between
 * Start and OnDestroy it listens on the event bus for level-ups and skill effects. Initialize sets
 * the starting hit points, targeting and weapons, and needs Construct to have run before it can
 * decide about the weapons. Later events switch weapons on or raise numbers, which live partly in
 * the shared game data and partly in the gun and the mover. The enabled flags decide whether a
 * weapon skill activates or upgrades.
 */
#include "game/player/PlayerBehaviour.h"

#include <cmath>

#include "engine/di/DiContainer.h"
#include "events/EventBus.h"

namespace GameTemplate::Gameplay {
namespace {

using namespace Events::Gameplay;
using QModules::EventsManager::EventBus;

// Carries only types: an empty value of it lets the two helpers below deduce the records to loop
// over.
template <class... Records>
struct RecordList {};

// In the order the player registers for them.
using HeardRecords = RecordList<WeaponLevelUp, MachineGunEffectEvent, PickupRadiusEffectEvent, HpHealEffectEvent,
                                LaserEffectEvent, BallShieldEffectEvent, ChainLightingEffectEvent, ShockwaveEffectEvent,
                                EXPGainEffectEvent, SpeedEffectEvent, BlackHoleEffectEvent, HomingRocketEffectEvent>;

// The comma fold runs from left to right, so listeners are added in list order.
template <class... Records>
void AddListeners(PlayerBehaviour& player, RecordList<Records...>) {
    (EventBus::singleton().AddListener<Records>(&player), ...);
}

// Start and OnDestroy pass the same list, so a record added to it is both registered and removed.
template <class... Records>
void RemoveListeners(PlayerBehaviour& player, RecordList<Records...>) {
    (EventBus::singleton().RemoveListener<Records>(&player), ...);
}

// Works on one axis at a time and does not restore the length, so a nearly horizontal direction
// becomes purely horizontal and slightly shorter than 1.
[[nodiscard]] float DeadZone(float value) { return std::fabs(value) < PlayerBehaviour::kDeadZone ? 0.0f : value; }

// A weapon that the level-ups switch on at activation level 0 or 1 is on
// from the start.
constexpr int kFirstLevelUp = 2;

}  // namespace

// The parts are held as references that are checked at each use, so a player built without one of
// them skips the related work.
PlayerBehaviour::PlayerBehaviour(PlayerBehaviourDef def)
    : _movementBehaviour(def.movementBehaviour),
      _fireBehaviour(def.weapons.fireBehaviour),
      _unitBehaviour(def.unitBehaviour),
      _aimingBehaviour(def.weapons.aimingBehaviour),
      _laser(def.weapons.laser),
      _orbitalBullet(def.weapons.orbitalBullet),
      _explosiveWeapon(def.weapons.explosiveWeapon),
      _chainLightningWeapon(def.weapons.chainLightningWeapon),
      _blackHoleWeapon(def.weapons.blackHoleWeapon),
      _homingRocketWeapon(def.weapons.homingRocketWeapon) {}

// The game data is taken as mutable because the skill events below write their increases into it.
void PlayerBehaviour::Construct(Scripts::GameData::GameData& gameData, Input::InputHandler& inputHandler) {
    _gameData = &gameData;
    _inputHandler = inputHandler;
}

void PlayerBehaviour::InjectDependencies(Engine::Di::DiContainer& container) {
    container.Call(*this, &PlayerBehaviour::Construct);
}

// Hit points and targeting come from the arguments, but weapon activation comes from the injected
// game data; without that, the weapons stay as they are.
void PlayerBehaviour::Initialize(const Scripts::GameData::IUnitData& unitData,
                                 const Scripts::GameData::IShootingData& shootingData) {
    if (UnitBehaviour* unit = _unitBehaviour.get()) unit->SetHp(static_cast<float>(unitData.Hp()));
    if (IAiming* aiming = _aimingBehaviour.get()) {
        aiming->SetData(shootingData.MaxDistanceForShooting(), shootingData.LayerMask());
    }
    if (_gameData == nullptr) return;
    // Levels 0 and 1 switch the weapon on now. A level of 3 switches it off here, and the level-up
    // event that reports 3 turns it on.
    EnableLaser(_gameData->PlayerLaserLevelActivation() < kFirstLevelUp);
    EnableOrbitalBullet(_gameData->PlayerOrbitalWeaponLevelActivation() < kFirstLevelUp);
    EnableExplosiveWeapon(_gameData->PlayerExplosiveWeaponLevelActivation() < kFirstLevelUp);
    EnableChainLightningWeapon(_gameData->PlayerChainLightningWeaponLevelActivation() < kFirstLevelUp);
    EnableBlackHoleWeapon(_gameData->PlayerBlackHoleWeaponLevelActivation() < kFirstLevelUp);
    EnableHomingRocketWeapon(_gameData->PlayerHomingRocketWeaponLevelActivation() < kFirstLevelUp);
}

// Switches the weapon's whole object and records the state in the matching flag. If the weapon is
// absent the flag is left untouched, so it does not claim a weapon the player lacks.
void PlayerBehaviour::EnableWeapon(const WeaponRef& weapon, bool& flag, bool flagEnabled) {
    Engine::Component* component = weapon.get();
    if (component == nullptr) return;
    flag = flagEnabled;
    component->gameObject().SetActive(flagEnabled);
}

void PlayerBehaviour::EnableLaser(bool flagEnabled) { EnableWeapon(_laser, _laserEnabled, flagEnabled); }
void PlayerBehaviour::EnableOrbitalBullet(bool flagEnabled) {
    EnableWeapon(_orbitalBullet, _orbitalBulletEnabled, flagEnabled);
}
void PlayerBehaviour::EnableExplosiveWeapon(bool flagEnabled) {
    EnableWeapon(_explosiveWeapon, _explosiveWeaponEnabled, flagEnabled);
}
void PlayerBehaviour::EnableChainLightningWeapon(bool flagEnabled) {
    EnableWeapon(_chainLightningWeapon, _chainLightningWeaponEnabled, flagEnabled);
}
void PlayerBehaviour::EnableBlackHoleWeapon(bool flagEnabled) {
    EnableWeapon(_blackHoleWeapon, _blackHoleWeaponEnabled, flagEnabled);
}
void PlayerBehaviour::EnableHomingRocketWeapon(bool flagEnabled) {
    EnableWeapon(_homingRocketWeapon, _homingRocketWeaponEnabled, flagEnabled);
}

// Events sent before Start are not heard by this player.
void PlayerBehaviour::Start() { AddListeners(*this, HeardRecords{}); }

// The bus was given a plain pointer to this object, so it has to be withdrawn before the object
// goes away.
void PlayerBehaviour::OnDestroy() { RemoveListeners(*this, HeardRecords{}); }

// The direction is passed on every frame even when it is zero; otherwise the mover would keep
// pushing with the last one.
void PlayerBehaviour::Update() {
    const Input::InputHandler* input = _inputHandler.get();
    const Engine::Vector2 steering = input != nullptr ? input->Direction() : Engine::Vector2::zero();
    _direction = {DeadZone(steering.x), DeadZone(steering.y)};
    if (Scripts::Gameplay::PhysicsMovementBehaviour* mover = _movementBehaviour.get()) mover->UpdateDirection(_direction);
}

// Releasing the pointer comes before the game data check, so a held joystick lets go even when no
// weapon can be considered. The level must match exactly: a weapon with activation level 3 reacts
// to level 3, not to 4. Several weapons may share a level, and nothing is switched off here.
void PlayerBehaviour::OnEventSent(WeaponLevelUp& e) {
    if (Input::InputHandler* input = _inputHandler.get()) {
        if (Input::IInputSystem* system = input->InputSystem()) system->OnPointerUp();
    }
    if (_gameData == nullptr) return;
    const int level = e.LevelUp();
    if (_gameData->PlayerOrbitalWeaponLevelActivation() == level) EnableOrbitalBullet(true);
    if (_gameData->PlayerLaserLevelActivation() == level) EnableLaser(true);
    if (_gameData->PlayerExplosiveWeaponLevelActivation() == level) EnableExplosiveWeapon(true);
    if (_gameData->PlayerChainLightningWeaponLevelActivation() == level) EnableChainLightningWeapon(true);
    if (_gameData->PlayerBlackHoleWeaponLevelActivation() == level) EnableBlackHoleWeapon(true);
    if (_gameData->PlayerHomingRocketWeaponLevelActivation() == level) EnableHomingRocketWeapon(true);
}

// Speed and damage grow by addition, but the cooldown is multiplied, so a factor below 1 shortens
// it: 0.5 seconds times 0.9 gives 0.45, and a second time 0.405.
void PlayerBehaviour::OnEventSent(MachineGunEffectEvent& e) {
    IUpgradableGun* gun = _fireBehaviour.get();
    if (gun == nullptr) return;
    gun->BulletSpeed(gun->BulletSpeed() + e.bulletSpeedIncrease);
    gun->BulletDamage(gun->BulletDamage() + e.bulletDamageIncrease);
    gun->FireCooldown(gun->FireCooldown() * e.fireCooldownDecrease);
}

// The increase is written into the shared game data, so repeated skills add up there and not in
// this component.
void PlayerBehaviour::OnEventSent(PickupRadiusEffectEvent& e) {
    if (_gameData == nullptr) return;
    _gameData->BonusAttractionDistance(_gameData->BonusAttractionDistance() + e.bonusAttractionDistanceIncrease);
}

void PlayerBehaviour::OnEventSent(HpHealEffectEvent& e) {
    if (UnitBehaviour* unit = _unitBehaviour.get()) unit->SetHp(unit->GetHp() + e.hpHealAmount);
}

// The first laser skill on an inactive laser only switches it on, and its damage increase is not
// applied. Once the laser is on, whether by skill or level-up, each further event adds damage.
void PlayerBehaviour::OnEventSent(LaserEffectEvent& e) {
    if (!_laserEnabled) {
        EnableLaser(true);
        return;
    }
    if (_gameData != nullptr) _gameData->LaserDamage(_gameData->LaserDamage() + e.laserDamageIncrease);
}

// Follows the same activate-first rule as the laser; an upgrade raises both orbit speed and
// damage.
void PlayerBehaviour::OnEventSent(BallShieldEffectEvent& e) {
    if (!_orbitalBulletEnabled) {
        EnableOrbitalBullet(true);
        return;
    }
    if (_gameData == nullptr) return;
    _gameData->OrbitalWeaponSpeed(_gameData->OrbitalWeaponSpeed() + e.orbitSpeedIncrease);
    _gameData->OrbitalWeaponDamage(_gameData->OrbitalWeaponDamage() + e.ballDamageIncrease);
}

// When the weapon is already on, one event raises its damage and its hit limit together.
void PlayerBehaviour::OnEventSent(ChainLightingEffectEvent& e) {
    if (!_chainLightningWeaponEnabled) {
        EnableChainLightningWeapon(true);
        return;
    }
    if (_gameData == nullptr) return;
    _gameData->ChainLightningWeaponDamage(_gameData->ChainLightningWeaponDamage() + e.damageIncrease);
    _gameData->ChainLightningWeaponMaxHits(_gameData->ChainLightningWeaponMaxHits() + e.maxHitsIncrease);
}

// This skill belongs to the explosive weapon, and so checks and sets that weapon's flag.
void PlayerBehaviour::OnEventSent(ShockwaveEffectEvent& e) {
    if (!_explosiveWeaponEnabled) {
        EnableExplosiveWeapon(true);
        return;
    }
    if (_gameData != nullptr) _gameData->ExplosiveWeaponDamage(_gameData->ExplosiveWeaponDamage() + e.damageIncrease);
}

// The event carries a positive decrease, which is subtracted: a factor of 2.0 with 0.1 becomes
// 1.9.
void PlayerBehaviour::OnEventSent(EXPGainEffectEvent& e) {
    if (_gameData == nullptr) return;
    _gameData->BonusExponentialFactor(_gameData->BonusExponentialFactor() - e.bonusExponentialFactorDecrease);
}

// The bonus is kept in the mover, leaving the designer's speed in the game data unchanged.
void PlayerBehaviour::OnEventSent(SpeedEffectEvent& e) {
    if (Scripts::Gameplay::PhysicsMovementBehaviour* mover = _movementBehaviour.get()) {
        mover->IncreaseSpeed(e.speedIncrease);
    }
}

// Once the weapon is on, the event's rocketFireRate is an amount to subtract: 3.0 with 0.5 becomes
// 2.5. The damage is added as usual.
void PlayerBehaviour::OnEventSent(BlackHoleEffectEvent& e) {
    if (!_blackHoleWeaponEnabled) {
        EnableBlackHoleWeapon(true);
        return;
    }
    if (_gameData == nullptr) return;
    _gameData->RocketFireRate(_gameData->RocketFireRate() - e.rocketFireRate);
    _gameData->BlackHoleDamage(_gameData->BlackHoleDamage() + e.blackHoleDamage);
}

// The first event only activates the weapon; later ones add both damage and rockets per volley.
void PlayerBehaviour::OnEventSent(HomingRocketEffectEvent& e) {
    if (!_homingRocketWeaponEnabled) {
        EnableHomingRocketWeapon(true);
        return;
    }
    if (_gameData == nullptr) return;
    _gameData->HomingRocketDamage(_gameData->HomingRocketDamage() + e.homingRocketDamage);
    _gameData->HomingRocketsPerVolley(_gameData->HomingRocketsPerVolley() + e.homingRocketsPerVolley);
}

}  // namespace GameTemplate::Gameplay
