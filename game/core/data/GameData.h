#pragma once
// GameData: every gameplay tuning value of the game, one designer-edited
// asset (content/GameData.json, loaded by GameDataLoader).
//
// Each value is read through the attribute named after its field. Twelve
// values can be raised by skills during a round; for those the attribute
// reads the designer's value plus a delta, and writing V stores only the
// delta V - designer value, so the designer's values never change and
// ResetAllDeltas() brings them back. The loader clears the deltas when it
// loads the asset and the gameplay scene's installer clears them again for
// every round; nothing of them is ever stored.
//
// The nested records (BossData, EnemiesData, ...) are handed out as copies:
// changing one never changes the asset.
//
// One instance per run of the gameplay scene, bound by the installer and
// injected into the components that need it. Main thread only.

#include "game/core/data/BossData.h"
#include "game/core/data/EditorRange.h"
#include "game/core/data/EnemiesData.h"
#include "game/core/data/ExplosiveEnemiesData.h"
#include "game/core/data/ShootingEnemiesData.h"
#include "game/core/data/ShootingUnitData.h"

namespace GameTemplate::Scripts::GameData {

class GameData {
public:
    // Performance Settings
    [[nodiscard]] float IntervalToDestroy() const { return _intervalToDestroy; }
    // The counts of this group are integers that the loader admits from 0 to 10,000, both ends
    // included. Zero is therefore a legal setting, and code that divides by one of them has to
    // check for it first.
    [[nodiscard]] int EnemiesLimitToDestroyOnSecondLayer() const { return _enemiesLimitToDestroyOnSecondLayer; }
    [[nodiscard]] int DestroyOnSecondLayer() const { return _destroyOnSecondLayer; }
    [[nodiscard]] int EnemiesLimitToDestroyOnThirdLayer() const { return _enemiesLimitToDestroyOnThirdLayer; }
    [[nodiscard]] int DestroyOnThirdLayer() const { return _destroyOnThirdLayer; }
    [[nodiscard]] int MaxEnemiesForSecondLayer() const { return _maxEnemiesForSecondLayer; }
    [[nodiscard]] int MaxEnemiesForThirdLayer() const { return _maxEnemiesForThirdLayer; }

    // Level Up Popup Settings
    [[nodiscard]] int SkillCardsCount() const { return _skillCardsCount; }

    // Bite Animation Settings
    [[nodiscard]] float BiteAnimationActionRadius() const { return _biteAnimationActionRadius; }

    // Highlights Settings
    [[nodiscard]] float EnemiesHighlightExplosionDuration() const { return _enemiesHighlightExplosionDuration; }
    [[nodiscard]] float EnemiesHighlightMaxDistanceCoefficient() const {
        return _enemiesHighlightMaxDistanceCoefficient;
    }
    [[nodiscard]] float EnemiesHighlightMaxDistance() const { return _enemiesHighlightMaxDistance; }
    // The minimum and the maximum distance are loaded one by one, and their order is a matter for
    // the asset. By default they span 25 - 1 = 24 units; code that divides by this span relies on
    // the two staying apart.
    [[nodiscard]] float EnemiesHighlightMinDistance() const { return _enemiesHighlightMinDistance; }
    [[nodiscard]] float EnemiesHighlightExplosionMaxDistance() const { return _enemiesHighlightExplosionMaxDistance; }
    [[nodiscard]] float EnemiesSecondLayerHighlightCoefficient() const {
        return _enemiesSecondLayerHighlightCoefficient;
    }
    [[nodiscard]] float EnemiesThirdLayerHighlightCoefficient() const { return _enemiesThirdLayerHighlightCoefficient; }

    // FPS Settings
    [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }

    // Timer Settings
    [[nodiscard]] float CountdownTime() const { return _countdownTime; }
    [[nodiscard]] float CountdownTimeAddPerVictory() const { return _countdownTimeAddPerVictory; }
    // Seconds the screen between two rounds takes at least, showing how the
    // round before ended (a key, click or tap cuts it short).
    [[nodiscard]] float ResultsMinimalDuration() const { return _resultsMinimalDuration; }

    // Moving Platform Settings
    [[nodiscard]] float MovingPlatformSpeed() const { return _movingPlatformSpeed; }

    // Background Tiling Settings
    [[nodiscard]] float ScrollingBackgroundSpeed() const { return _scrollingBackgroundSpeed; }

    // Stretch Settings
    [[nodiscard]] float StretchCoefficient() const { return _stretchCoefficient; }

    // JetPack Settings
    [[nodiscard]] float TargetHoverHeight() const { return _targetHoverHeight; }

    // Camera Settings
    [[nodiscard]] float CameraShakeDuration() const { return _cameraShakeDuration; }
    [[nodiscard]] float CameraShakeMagnitude() const { return _cameraShakeMagnitude; }

    // Bonus Settings
    [[nodiscard]] float BulletSpeedIncrease() const { return _bulletSpeedIncrease; }
    [[nodiscard]] float BulletDamageIncrease() const { return _bulletDamageIncrease; }
    [[nodiscard]] float FireCooldownDecrease() const { return _fireCooldownDecrease; }
    [[nodiscard]] float BaseBonusToFill() const { return _baseBonusToFill; }
    [[nodiscard]] float BonusExponentialFactor() const {
        return _bonusExponentialFactor + _deltas._bonusExponentialFactorDelta;
    }
    void BonusExponentialFactor(float value) { _deltas._bonusExponentialFactorDelta = value - _bonusExponentialFactor; }
    [[nodiscard]] float BonusMoveSpeed() const { return _bonusMoveSpeed; }
    [[nodiscard]] float BonusAcceleration() const { return _bonusAcceleration; }
    [[nodiscard]] float BonusChance() const { return _bonusChance; }
    [[nodiscard]] float BonusAttractionDistance() const {
        return _bonusAttractionDistance + _deltas._bonusAttractionDistanceDelta;
    }
    // Seconds a pickup lies out of the player's reach before it drifts to
    // the player all the same, so that the floor does not fill with gems.
    [[nodiscard]] float BonusDriftDelay() const { return _bonusDriftDelay; }
    void BonusAttractionDistance(float value) {
        _deltas._bonusAttractionDistanceDelta = value - _bonusAttractionDistance;
    }

    // Enemies Settings
    [[nodiscard]] float DamageInterval() const { return _damageInterval; }
    [[nodiscard]] float IncreaseIntervalEnemySpawn() const { return _increaseIntervalEnemySpawn; }
    [[nodiscard]] float CoefficientMaxIterationEnemySpawn() const { return _coefficientMaxIterationEnemySpawn; }
    [[nodiscard]] float CoefficientMinIterationEnemySpawn() const { return _coefficientMinIterationEnemySpawn; }
    // The return type needs its full path: inside this class BossData names the method and
    // GameData names the class itself, so the lookup has to start at Scripts. The result is a
    // temporary that owns a copy of the list of boss times. Keep it in a local variable before
    // looping over GenerateBossOnSecond(), since that method returns a reference into the copy.
    [[nodiscard]] Scripts::GameData::BossData BossData() const { return _bossData; }
    // The copy includes the nested ShootingData as well. Code that reads several of its values is
    // better off taking the record once than calling this for each value.
    [[nodiscard]] Scripts::GameData::EnemiesData EnemiesData() const { return _enemiesData; }
    [[nodiscard]] Scripts::GameData::ExplosiveEnemiesData ExplosiveEnemiesData() const { return _explosiveEnemiesData; }
    [[nodiscard]] Scripts::GameData::ShootingEnemiesData ShootingEnemiesData() const { return _shootingEnemiesData; }

    // Multiple Enemy Settings
    [[nodiscard]] int NumberOfSmallEnemies() const { return _numberOfSmallEnemies; }
    [[nodiscard]] float MultipleEnemyExplosionForce() const { return _multipleEnemyExplosionForce; }
    [[nodiscard]] float MultipleEnemyChance() const { return _multipleEnemyChance; }
    // A float, whereas Hp() of EnemiesData and ExplosiveEnemiesData is an int. Code that treats
    // these hit points alike has to choose one type, and turning this one into an int drops the
    // fraction.
    [[nodiscard]] float MultipleEnemyHp() const { return _multipleEnemyHp; }

    // Player Settings
    [[nodiscard]] float PlayerBulletPushForce() const { return _playerBulletPushForce; }
    [[nodiscard]] float PlayerDamageEffectDuration() const { return _playerDamageEffectDuration; }
    // None of the twelve deltas covers a value inside this record. Whoever needs a changed player
    // value has to hold it in its own copy or state, because a later call returns the stored
    // record again.
    [[nodiscard]] Scripts::GameData::ShootingUnitData PlayerData() const { return _playerData; }
    [[nodiscard]] bool PlayerBlocksCollision() const { return _playerBlocksCollision; }
    [[nodiscard]] bool PlayerBulletsBlocksCollision() const { return _playerBulletsBlocksCollision; }
    [[nodiscard]] int PlayerLaserLevelActivation() const { return _playerLaserLevelActivation; }
    [[nodiscard]] int PlayerOrbitalWeaponLevelActivation() const { return _playerOrbitalWeaponLevelActivation; }
    [[nodiscard]] int PlayerExplosiveWeaponLevelActivation() const { return _playerExplosiveWeaponLevelActivation; }
    [[nodiscard]] int PlayerChainLightningWeaponLevelActivation() const {
        return _playerChainLightningWeaponLevelActivation;
    }
    [[nodiscard]] int PlayerBlackHoleWeaponLevelActivation() const { return _playerBlackHoleWeaponLevelActivation; }
    [[nodiscard]] int PlayerHomingRocketWeaponLevelActivation() const {
        return _playerHomingRocketWeaponLevelActivation;
    }

    // Player Orbital Weapon Settings
    [[nodiscard]] float OrbitalWeaponSpeed() const { return _orbitalWeaponSpeed + _deltas._orbitalWeaponSpeedDelta; }
    // A relative raise written as read, multiply and write compounds. From a stored 600, a factor
    // of 1.5 gives 900 with delta 300; the same factor again starts from 900 and gives 1350 with
    // delta 750. A caller that wants the factor to apply to the designer's value has to subtract
    // OrbitalWeaponSpeedDelta() first.
    void OrbitalWeaponSpeed(float value) { _deltas._orbitalWeaponSpeedDelta = value - _orbitalWeaponSpeed; }
    [[nodiscard]] float OrbitalWeaponRadius() const { return _orbitalWeaponRadius; }
    [[nodiscard]] float OrbitalWeaponDamage() const { return _orbitalWeaponDamage + _deltas._orbitalWeaponDamageDelta; }
    // Speed and damage have separate deltas, so raising one leaves the other alone. The radius
    // between them has no setter and keeps its loaded value for the whole round.
    void OrbitalWeaponDamage(float value) { _deltas._orbitalWeaponDamageDelta = value - _orbitalWeaponDamage; }

    // Player Laser Weapon Settings
    [[nodiscard]] float LaserDamage() const { return _laserDamage + _deltas._laserDamageDelta; }
    // Repeated additions work through the getter: LaserDamage(LaserDamage() + 5) takes a stored 15
    // to 20 with delta 5, and the same call again reads 20 and writes 25 with delta 10.
    void LaserDamage(float value) { _deltas._laserDamageDelta = value - _laserDamage; }
    [[nodiscard]] float LaserDuration() const { return _laserDuration; }
    [[nodiscard]] float LaserCooldown() const { return _laserCooldown; }

    // Player Explosive Weapon Settings
    [[nodiscard]] float ExplosiveWeaponDamageRadius() const { return _explosiveWeaponDamageRadius; }
    [[nodiscard]] float ExplosiveWeaponImpulseRadius() const { return _explosiveWeaponImpulseRadius; }
    [[nodiscard]] float ExplosiveWeaponForce() const { return _explosiveWeaponForce; }
    [[nodiscard]] float ExplosiveWeaponDamage() const {
        return _explosiveWeaponDamage + _deltas._explosiveWeaponDamageDelta;
    }
    // Writing the designer's own value clears this one delta: with a stored 50, writing 50 keeps
    // 0. That is a way to undo a single raise, while ResetAllDeltas would drop the other eleven as
    // well.
    void ExplosiveWeaponDamage(float value) { _deltas._explosiveWeaponDamageDelta = value - _explosiveWeaponDamage; }
    [[nodiscard]] float ExplosiveWeaponInterval() const { return _explosiveWeaponInterval; }

    // Player Chain Lightning Weapon Settings
    [[nodiscard]] float ChainLightningWeaponDamage() const {
        return _chainLightningWeaponDamage + _deltas._chainLightningWeaponDamageDelta;
    }
    void ChainLightningWeaponDamage(float value) {
        _deltas._chainLightningWeaponDamageDelta = value - _chainLightningWeaponDamage;
    }
    // Both parts are integers, so this sum is exact, unlike the float sums, where subtracting and
    // adding the stored value may round the last digits. Compare a raised float with a tolerance
    // rather than for equality.
    [[nodiscard]] int ChainLightningWeaponMaxHits() const {
        return _chainLightningWeaponMaxHits + _deltas._chainLightningWeaponMaxHitsDelta;
    }
    // The loader's limit of 0 to 100 concerns the stored field; a value written here is kept as
    // given. With a stored 3, writing 5 keeps 2 and writing 0 keeps -3, so the caller decides
    // which results its readers can work with.
    void ChainLightningWeaponMaxHits(int value) {
        _deltas._chainLightningWeaponMaxHitsDelta = value - _chainLightningWeaponMaxHits;
    }
    [[nodiscard]] float ChainLightningWeaponCooldown() const { return _chainLightningWeaponCooldown; }
    [[nodiscard]] float ChainLightningWeaponDelayBetweenChains() const {
        return _chainLightningWeaponDelayBetweenChains;
    }
    [[nodiscard]] float ChainLightningWeaponInitialShotDistance() const {
        return _chainLightningWeaponInitialShotDistance;
    }
    [[nodiscard]] float ChainLightningWeaponJumpDistance() const { return _chainLightningWeaponJumpDistance; }

    // Rocket Settings
    [[nodiscard]] float RocketSpeed() const { return _rocketSpeed; }
    [[nodiscard]] float RocketFireRate() const { return _rocketFireRate + _deltas._rocketFireRateDelta; }
    // Nothing is clamped on the way in: with a stored 2, writing 3.5 keeps 1.5, and writing 0
    // keeps -2 and makes the getter return 0. A caller must stay in the range that the code
    // reading the rate can use.
    void RocketFireRate(float value) { _deltas._rocketFireRateDelta = value - _rocketFireRate; }
    [[nodiscard]] float RocketSafeDistance() const { return _rocketSafeDistance; }
    [[nodiscard]] float RocketMaxDistanceForShooting() const { return _rocketMaxDistanceForShooting; }

    // Black Hole Settings
    [[nodiscard]] float BlackHolePullForce() const { return _blackHolePullForce; }
    [[nodiscard]] float BlackHolePullRadius() const { return _blackHolePullRadius; }
    [[nodiscard]] float BlackHoleDamage() const { return _blackHoleDamage + _deltas._blackHoleDamageDelta; }
    // Of this group the damage alone can be raised. The interval between the damage steps stays at
    // its loaded value, so a raise changes the size of a step and not its rhythm.
    void BlackHoleDamage(float value) { _deltas._blackHoleDamageDelta = value - _blackHoleDamage; }
    [[nodiscard]] float BlackHoleDuration() const { return _blackHoleDuration; }
    [[nodiscard]] float BlackHoleDamageInterval() const { return _blackHoleDamageInterval; }

    // Homing Rocket Settings
    [[nodiscard]] float HomingRocketSpeed() const { return _homingRocketSpeed; }
    [[nodiscard]] float HomingRocketDamage() const { return _homingRocketDamage + _deltas._homingRocketDamageDelta; }
    void HomingRocketDamage(float value) { _deltas._homingRocketDamageDelta = value - _homingRocketDamage; }
    [[nodiscard]] float HomingRocketLaunchInterval() const { return _homingRocketLaunchInterval; }
    [[nodiscard]] int HomingRocketsPerVolley() const {
        return _homingRocketsPerVolley + _deltas._homingRocketsPerVolleyDelta;
    }
    // The parameter is an int, so a fraction is cut off before the difference is taken. With a
    // stored 5, passing 5 * 1.5f = 7.5 arrives as 7 and keeps a delta of 2; a caller that wants
    // rounding has to do it before the call.
    void HomingRocketsPerVolley(int value) { _deltas._homingRocketsPerVolleyDelta = value - _homingRocketsPerVolley; }
    [[nodiscard]] float HomingRocketDetectionRadius() const { return _homingRocketDetectionRadius; }

    // Haptic Settings
    [[nodiscard]] float HapticAmplitude() const { return _hapticAmplitude; }
    [[nodiscard]] float HapticFrequency() const { return _hapticFrequency; }
    [[nodiscard]] float HapticDuration() const { return _hapticDuration; }

    // Electric Glow Settings
    [[nodiscard]] float ElectricGlowDuration() const { return _electricGlowDuration; }

    // Explosion Fire Settings
    [[nodiscard]] float ExplosionFireDuration() const { return _explosionFireDuration; }

    // The run-time deltas of the twelve writable attributes.
    [[nodiscard]] float HomingRocketDamageDelta() const { return _deltas._homingRocketDamageDelta; }
    // An int like the count it belongs to. Its sign tells the direction: 2 means two above the
    // designer's count, -1 one below, and 0 no change.
    [[nodiscard]] int HomingRocketsPerVolleyDelta() const { return _deltas._homingRocketsPerVolleyDelta; }
    [[nodiscard]] float RocketFireRateDelta() const { return _deltas._rocketFireRateDelta; }
    [[nodiscard]] float BlackHoleDamageDelta() const { return _deltas._blackHoleDamageDelta; }
    [[nodiscard]] float BonusExponentialFactorDelta() const { return _deltas._bonusExponentialFactorDelta; }
    [[nodiscard]] float BonusAttractionDistanceDelta() const { return _deltas._bonusAttractionDistanceDelta; }
    // Getter minus delta gives back the designer's value: when LaserDamage() is 20 and this is 5,
    // the stored damage is 15. That makes it possible to tell a raise from the base without
    // another accessor.
    [[nodiscard]] float LaserDamageDelta() const { return _deltas._laserDamageDelta; }
    [[nodiscard]] float OrbitalWeaponSpeedDelta() const { return _deltas._orbitalWeaponSpeedDelta; }
    [[nodiscard]] float OrbitalWeaponDamageDelta() const { return _deltas._orbitalWeaponDamageDelta; }
    [[nodiscard]] float ExplosiveWeaponDamageDelta() const { return _deltas._explosiveWeaponDamageDelta; }
    [[nodiscard]] float ChainLightningWeaponDamageDelta() const { return _deltas._chainLightningWeaponDamageDelta; }
    [[nodiscard]] int ChainLightningWeaponMaxHitsDelta() const { return _deltas._chainLightningWeaponMaxHitsDelta; }

    // Clears the twelve deltas together.
    void ResetAllDeltas() { _deltas = {}; }

private:
    friend struct detail::AssetFields;
    // The designer-edited fields in declaration order, with their stored
    // names and editor ranges. The deltas are not among them: they are never
    // stored.
    template <class Visitor>
    void VisitFields(Visitor&& visit) {
        visit("_intervalToDestroy", _intervalToDestroy, kPeriodBounds);
        visit("_enemiesLimitToDestroyOnSecondLayer", _enemiesLimitToDestroyOnSecondLayer, kEnemyCountBounds);
        visit("_destroyOnSecondLayer", _destroyOnSecondLayer, kEnemyCountBounds);
        visit("_enemiesLimitToDestroyOnThirdLayer", _enemiesLimitToDestroyOnThirdLayer, kEnemyCountBounds);
        visit("_destroyOnThirdLayer", _destroyOnThirdLayer, kEnemyCountBounds);
        visit("_maxEnemiesForSecondLayer", _maxEnemiesForSecondLayer, kEnemyCountBounds);
        visit("_maxEnemiesForThirdLayer", _maxEnemiesForThirdLayer, kEnemyCountBounds);
        visit("_skillCardsCount", _skillCardsCount, EditorRange{2, 6});
        visit("_biteAnimationActionRadius", _biteAnimationActionRadius, kDistanceBounds);
        visit("_enemiesHighlightExplosionDuration", _enemiesHighlightExplosionDuration, kEffectDurationBounds);
        visit("_enemiesHighlightMaxDistanceCoefficient", _enemiesHighlightMaxDistanceCoefficient, kCoefficientBounds);
        visit("_enemiesHighlightMaxDistance", _enemiesHighlightMaxDistance, kDistanceBounds);
        visit("_enemiesHighlightMinDistance", _enemiesHighlightMinDistance, kDistanceBounds);
        visit("_enemiesHighlightExplosionMaxDistance", _enemiesHighlightExplosionMaxDistance, kDistanceBounds);
        visit("_enemiesSecondLayerHighlightCoefficient", _enemiesSecondLayerHighlightCoefficient, kCoefficientBounds);
        visit("_enemiesThirdLayerHighlightCoefficient", _enemiesThirdLayerHighlightCoefficient, kCoefficientBounds);
        visit("_targetFrameRate", _targetFrameRate, kFrameRateBounds);
        visit("_countdownTime", _countdownTime, kRoundLengthBounds);
        visit("_countdownTimeAddPerVictory", _countdownTimeAddPerVictory, kDurationBounds);
        visit("_resultsMinimalDuration", _resultsMinimalDuration, kWaitBounds);
        visit("_movingPlatformSpeed", _movingPlatformSpeed, kSlideSpeedBounds);
        visit("_scrollingBackgroundSpeed", _scrollingBackgroundSpeed, kSlideSpeedBounds);
        visit("_stretchCoefficient", _stretchCoefficient, EditorRange{0, 0.2});
        visit("_targetHoverHeight", _targetHoverHeight, kHeightBounds);
        visit("_cameraShakeDuration", _cameraShakeDuration, kEffectDurationBounds);
        visit("_cameraShakeMagnitude", _cameraShakeMagnitude, kDistanceBounds);
        visit("_bulletSpeedIncrease", _bulletSpeedIncrease, kSpeedBounds);
        visit("_bulletDamageIncrease", _bulletDamageIncrease, kDamageBounds);
        visit("_fireCooldownDecrease", _fireCooldownDecrease, kFactorBounds);
        visit("_baseBonusToFill", _baseBonusToFill, kExperienceBounds);
        visit("_bonusExponentialFactor", _bonusExponentialFactor, kExperienceGrowthBounds);
        visit("_bonusMoveSpeed", _bonusMoveSpeed, kSpeedBounds);
        visit("_bonusAcceleration", _bonusAcceleration, kSpeedBounds);
        visit("_bonusChance", _bonusChance, kFractionBounds);
        visit("_bonusAttractionDistance", _bonusAttractionDistance, kDistanceBounds);
        visit("_bonusDriftDelay", _bonusDriftDelay, kWaitBounds);
        visit("_damageInterval", _damageInterval, kPeriodBounds);
        visit("_increaseIntervalEnemySpawn", _increaseIntervalEnemySpawn, kGrowthPeriodBounds);
        visit("_coefficientMaxIterationEnemySpawn", _coefficientMaxIterationEnemySpawn, kGrowthFactorBounds);
        visit("_coefficientMinIterationEnemySpawn", _coefficientMinIterationEnemySpawn, kGrowthFactorBounds);
        visit("_bossData", _bossData);
        visit("_enemiesData", _enemiesData);
        visit("_explosiveEnemiesData", _explosiveEnemiesData);
        visit("_shootingEnemiesData", _shootingEnemiesData);
        visit("_numberOfSmallEnemies", _numberOfSmallEnemies, kSmallCountBounds);
        visit("_multipleEnemyExplosionForce", _multipleEnemyExplosionForce, kForceBounds);
        visit("_multipleEnemyChance", _multipleEnemyChance, kFractionBounds);
        visit("_multipleEnemyHp", _multipleEnemyHp, kHitPointBounds);
        visit("_playerBulletPushForce", _playerBulletPushForce, kForceBounds);
        visit("_playerDamageEffectDuration", _playerDamageEffectDuration, kEffectDurationBounds);
        visit("_playerData", _playerData);
        visit("_playerBlocksCollision", _playerBlocksCollision);
        visit("_playerBulletsBlocksCollision", _playerBulletsBlocksCollision);
        visit("_playerLaserLevelActivation", _playerLaserLevelActivation, kLevelBounds);
        visit("_playerOrbitalWeaponLevelActivation", _playerOrbitalWeaponLevelActivation, kLevelBounds);
        visit("_playerExplosiveWeaponLevelActivation", _playerExplosiveWeaponLevelActivation, kLevelBounds);
        visit("_playerChainLightningWeaponLevelActivation", _playerChainLightningWeaponLevelActivation, kLevelBounds);
        visit("_playerBlackHoleWeaponLevelActivation", _playerBlackHoleWeaponLevelActivation, kLevelBounds);
        visit("_playerHomingRocketWeaponLevelActivation", _playerHomingRocketWeaponLevelActivation, kLevelBounds);
        visit("_orbitalWeaponSpeed", _orbitalWeaponSpeed, kTurnSpeedBounds);
        visit("_orbitalWeaponRadius", _orbitalWeaponRadius, kDistanceBounds);
        visit("_orbitalWeaponDamage", _orbitalWeaponDamage, kDamageBounds);
        visit("_laserDamage", _laserDamage, kDamageBounds);
        visit("_laserDuration", _laserDuration, kDurationBounds);
        visit("_laserCooldown", _laserCooldown, kBlastPeriodBounds);
        visit("_explosiveWeaponDamageRadius", _explosiveWeaponDamageRadius, kDistanceBounds);
        visit("_explosiveWeaponImpulseRadius", _explosiveWeaponImpulseRadius, kDistanceBounds);
        visit("_explosiveWeaponForce", _explosiveWeaponForce, kForceBounds);
        visit("_explosiveWeaponDamage", _explosiveWeaponDamage, kDamageBounds);
        visit("_explosiveWeaponInterval", _explosiveWeaponInterval, kBlastPeriodBounds);
        visit("_chainLightningWeaponDamage", _chainLightningWeaponDamage, kDamageBounds);
        visit("_chainLightningWeaponMaxHits", _chainLightningWeaponMaxHits, kSmallCountBounds);
        visit("_chainLightningWeaponCooldown", _chainLightningWeaponCooldown, kBlastPeriodBounds);
        visit("_chainLightningWeaponDelayBetweenChains", _chainLightningWeaponDelayBetweenChains, kEffectDurationBounds);
        visit("_chainLightningWeaponInitialShotDistance", _chainLightningWeaponInitialShotDistance, kDistanceBounds);
        visit("_chainLightningWeaponJumpDistance", _chainLightningWeaponJumpDistance, kDistanceBounds);
        visit("_rocketSpeed", _rocketSpeed, kProjectileSpeedBounds);
        visit("_rocketFireRate", _rocketFireRate, kVolleyPeriodBounds);
        visit("_rocketSafeDistance", _rocketSafeDistance, kDistanceBounds);
        visit("_rocketMaxDistanceForShooting", _rocketMaxDistanceForShooting, kDistanceBounds);
        visit("_blackHolePullForce", _blackHolePullForce, kPullSpeedBounds);
        visit("_blackHolePullRadius", _blackHolePullRadius, kPullRadiusBounds);
        visit("_blackHoleDamage", _blackHoleDamage, kDamageBounds);
        visit("_blackHoleDuration", _blackHoleDuration, kLingeringDurationBounds);
        visit("_blackHoleDamageInterval", _blackHoleDamageInterval, kPeriodBounds);
        visit("_homingRocketSpeed", _homingRocketSpeed, kProjectileSpeedBounds);
        visit("_homingRocketDamage", _homingRocketDamage, kDamageBounds);
        visit("_homingRocketLaunchInterval", _homingRocketLaunchInterval, kVolleyPeriodBounds);
        visit("_homingRocketsPerVolley", _homingRocketsPerVolley, kSmallCountBounds);
        visit("_homingRocketDetectionRadius", _homingRocketDetectionRadius, kDistanceBounds);
        visit("_hapticAmplitude", _hapticAmplitude, kFractionBounds);
        visit("_hapticFrequency", _hapticFrequency, kFractionBounds);
        visit("_hapticDuration", _hapticDuration, kEffectDurationBounds);
        visit("_electricGlowDuration", _electricGlowDuration, kEffectDurationBounds);
        visit("_explosionFireDuration", _explosionFireDuration, kEffectDurationBounds);
    }

    // The deltas of the writable attributes, kept together in this order so
    // that they are cleared as one block.
    struct RunTimeDeltas {
        // The zero initialisers do the work of ResetAllDeltas: assigning {} builds a fresh block
        // from them. A delta added here with a zero initialiser is cleared without further code. A
        // new writable value also needs a getter that adds the delta, a setter that stores the
        // difference and a getter for the delta itself.
        float _homingRocketDamageDelta = 0.0f;
        // Kept as an int, like the field it is added to, so that the sum stays a whole number and
        // needs no cast.
        int _homingRocketsPerVolleyDelta = 0;
        float _rocketFireRateDelta = 0.0f;
        float _blackHoleDamageDelta = 0.0f;
        float _bonusExponentialFactorDelta = 0.0f;
        float _bonusAttractionDistanceDelta = 0.0f;
        float _laserDamageDelta = 0.0f;
        float _orbitalWeaponSpeedDelta = 0.0f;
        float _orbitalWeaponDamageDelta = 0.0f;
        float _explosiveWeaponDamageDelta = 0.0f;
        float _chainLightningWeaponDamageDelta = 0.0f;
        int _chainLightningWeaponMaxHitsDelta = 0;
    };

    // Performance Settings
    float _intervalToDestroy = 1.0f;
    // The initialisers from here on are the values of a record that nothing has been loaded into.
    // The loader writes over them through the references that VisitFields hands out, so a change
    // made here does not alter a value the asset supplies.
    int _enemiesLimitToDestroyOnSecondLayer = 250;
    int _destroyOnSecondLayer = 5;
    int _enemiesLimitToDestroyOnThirdLayer = 150;
    int _destroyOnThirdLayer = 5;
    int _maxEnemiesForSecondLayer = 350;
    int _maxEnemiesForThirdLayer = 250;

    // Level Up Popup Settings
    int _skillCardsCount = 3;

    // Bite Animation Settings
    float _biteAnimationActionRadius = 5.0f;

    // Highlights Settings
    float _enemiesHighlightExplosionDuration = 0.75f;
    float _enemiesHighlightMaxDistanceCoefficient = 1.0f;
    float _enemiesHighlightMaxDistance = 25.0f;
    float _enemiesHighlightMinDistance = 1.0f;
    float _enemiesHighlightExplosionMaxDistance = 15.0f;
    float _enemiesSecondLayerHighlightCoefficient = 0.8f;
    float _enemiesThirdLayerHighlightCoefficient = 0.6f;

    // FPS Settings
    int _targetFrameRate = 60;

    // Timer Settings
    float _countdownTime = 120.0f;
    float _countdownTimeAddPerVictory = 30.0f;
    float _resultsMinimalDuration = 3.0f;

    // Moving Platform Settings
    float _movingPlatformSpeed = 1.0f;

    // Background Tiling Settings
    float _scrollingBackgroundSpeed = 2.5f;

    // Stretch Settings
    float _stretchCoefficient = 0.1f;

    // JetPack Settings
    float _targetHoverHeight = 5.0f;

    // Camera Settings
    float _cameraShakeDuration = 0.15f;
    float _cameraShakeMagnitude = 0.5f;

    // Bonus Settings
    float _bulletSpeedIncrease = 1.0f;
    float _bulletDamageIncrease = 1.0f;
    float _fireCooldownDecrease = 0.1f;
    float _baseBonusToFill = 10.0f;
    float _bonusExponentialFactor = 1.5f;
    float _bonusMoveSpeed = 5.0f;
    float _bonusAcceleration = 2.0f;
    float _bonusChance = 0.5f;
    float _bonusAttractionDistance = 3.5f;
    float _bonusDriftDelay = 5.0f;

    // Enemies Settings
    float _damageInterval = 1.0f;
    float _increaseIntervalEnemySpawn = 10.0f;
    float _coefficientMaxIterationEnemySpawn = 1.1f;
    float _coefficientMinIterationEnemySpawn = 1.1f;
    // Unlike the numbers around them, the boss, enemy and explosive enemy records start with zeros
    // and an empty list of boss times. A GameData built without an asset therefore has usable
    // timer values but enemies with 0 hit points.
    Scripts::GameData::BossData _bossData;
    Scripts::GameData::EnemiesData _enemiesData;
    Scripts::GameData::ExplosiveEnemiesData _explosiveEnemiesData;
    Scripts::GameData::ShootingEnemiesData _shootingEnemiesData;

    // Multiple Enemy Settings
    int _numberOfSmallEnemies = 5;
    float _multipleEnemyExplosionForce = 25.0f;
    float _multipleEnemyChance = 0.5f;
    float _multipleEnemyHp = 25.0f;

    // Player Settings
    float _playerBulletPushForce = 1777.5f;
    float _playerDamageEffectDuration = 0.5f;
    Scripts::GameData::ShootingUnitData _playerData;
    bool _playerBlocksCollision = true;
    bool _playerBulletsBlocksCollision = true;
    int _playerLaserLevelActivation = 3;
    int _playerOrbitalWeaponLevelActivation = 2;
    int _playerExplosiveWeaponLevelActivation = 2;
    int _playerChainLightningWeaponLevelActivation = 2;
    int _playerBlackHoleWeaponLevelActivation = 2;
    int _playerHomingRocketWeaponLevelActivation = 2;

    // Player Orbital Weapon Settings
    float _orbitalWeaponSpeed = 600.0f;
    float _orbitalWeaponRadius = 2.0f;
    // Overwriting this field while a delta is set would shift the value in force: going from 3 to
    // 4 with a delta of 2 turns a reading of 5 into 6. That is why the deltas are cleared when the
    // asset is loaded.
    float _orbitalWeaponDamage = 3.0f;

    // Player Laser Weapon Settings
    float _laserDamage = 15.0f;
    float _laserDuration = 1.75f;
    float _laserCooldown = 3.5f;

    // Player Explosive Weapon Settings
    float _explosiveWeaponDamageRadius = 7.0f;
    float _explosiveWeaponImpulseRadius = 7.0f;
    float _explosiveWeaponForce = 1500.0f;
    float _explosiveWeaponDamage = 50.0f;
    float _explosiveWeaponInterval = 5.0f;

    // Player Chain Lightning Weapon Settings
    float _chainLightningWeaponDamage = 50.0f;
    // An int inside its bounds of 0 to 100. With a delta of 2 the getter reports 3 + 2 = 5.
    int _chainLightningWeaponMaxHits = 3;
    float _chainLightningWeaponCooldown = 1.2f;
    float _chainLightningWeaponDelayBetweenChains = 0.2f;
    float _chainLightningWeaponInitialShotDistance = 10.0f;
    float _chainLightningWeaponJumpDistance = 5.0f;

    // Rocket Settings
    float _rocketSpeed = 10.0f;
    float _rocketFireRate = 2.0f;
    float _rocketSafeDistance = 5.0f;
    float _rocketMaxDistanceForShooting = 15.0f;

    // Black Hole Settings
    float _blackHolePullForce = 5.0f;
    float _blackHolePullRadius = 5.0f;
    float _blackHoleDamage = 50.0f;
    float _blackHoleDuration = 5.0f;
    float _blackHoleDamageInterval = 1.0f;

    // Homing Rocket Settings
    float _homingRocketSpeed = 10.0f;
    float _homingRocketDamage = 10.0f;
    float _homingRocketLaunchInterval = 2.0f;
    // The setter measures from this 5, so writing 8 keeps 3, and after a reset the getter is back
    // at 5.
    int _homingRocketsPerVolley = 5;
    float _homingRocketDetectionRadius = 10.0f;

    // Haptic Settings
    float _hapticAmplitude = 1.0f;
    float _hapticFrequency = 0.5f;
    float _hapticDuration = 0.01f;

    // Electric Glow Settings
    float _electricGlowDuration = 0.25f;

    // Explosion Fire Settings
    float _explosionFireDuration = 0.25f;

    // Run time only; the last block of the record.
    RunTimeDeltas _deltas;
};

}  // namespace GameTemplate::Scripts::GameData
