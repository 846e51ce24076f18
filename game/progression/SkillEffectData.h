#pragma once
// The effect values of the skill cards: one designer-edited record per kind
// of effect, all derived from the field-less SkillEffectData. A SkillData
// holds one of them; the strategy of its SkillType reads it back with a
// strict type check. All values are the designer's; code sets no defaults
// (they start at zero).

namespace GameTemplate::Scripts::LevelUp::SkillEffectsData {

class SkillEffectData {
public:
    virtual ~SkillEffectData() = default;
};

class MachineGunEffectData final : public SkillEffectData {
public:
    float bulletSpeedIncrease = 0.0f;
    float bulletDamageIncrease = 0.0f;
    // A factor applied to the fire cooldown, not a difference.
    float fireCooldownDecrease = 0.0f;
};

class PickupRadiusEffectData final : public SkillEffectData {
public:
    float bonusAttractionDistanceIncrease = 0.0f;
};

class HpHealEffectData final : public SkillEffectData {
public:
    float hpHealAmount = 0.0f;
};

class LaserEffectData final : public SkillEffectData {
public:
    float laserDamageIncrease = 0.0f;
};

class BallShieldEffectData final : public SkillEffectData {
public:
    float orbitSpeedIncrease = 0.0f;
    float ballDamageIncrease = 0.0f;
};

class ChainLightningEffectData final : public SkillEffectData {
public:
    float damageIncrease = 0.0f;
    int maxHitsIncrease = 0;
};

class ShockwaveEffectData final : public SkillEffectData {
public:
    float damageIncrease = 0.0f;
};

class EXPGainEffectData final : public SkillEffectData {
public:
    float bonusExponentialFactorDecrease = 0.0f;
};

class SpeedEffectData final : public SkillEffectData {
public:
    float speedIncrease = 0.0f;
};

class BlackHoleEffectData final : public SkillEffectData {
public:
    float blackHoleDamage = 0.0f;
    float rocketFireRate = 0.0f;
};

class HomingRocketEffectData final : public SkillEffectData {
public:
    float homingRocketDamage = 0.0f;
    int homingRocketsPerVolley = 0;
};

}  // namespace GameTemplate::Scripts::LevelUp::SkillEffectsData
