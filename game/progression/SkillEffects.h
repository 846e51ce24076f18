#pragma once
// The skill effect strategies, one per SkillType. Each reads its effect
// record from the skill (a strict type check), copies the values one to one
// into a new effect record and sends it on the shared bus, where the
// player's controller applies it:
//
//   MachineGunEffect     MachineGunEffectData      -> MachineGunEffectEvent
//   PickupRadiusEffect   PickupRadiusEffectData    -> PickupRadiusEffectEvent
//   HpHealEffect         HpHealEffectData          -> HpHealEffectEvent
//   LaserEffect          LaserEffectData           -> LaserEffectEvent
//   BallShieldEffect     BallShieldEffectData      -> BallShieldEffectEvent
//   ChainLightingEffect  ChainLightningEffectData  -> ChainLightingEffectEvent
//   ShockwaveEffect      ShockwaveEffectData       -> ShockwaveEffectEvent
//   EXPGainEffect        EXPGainEffectData         -> EXPGainEffectEvent
//   SpeedEffect          SpeedEffectData           -> SpeedEffectEvent
//   BlackHoleEffect      BlackHoleEffectData       -> BlackHoleEffectEvent
//   HomingRocketEffect   HomingRocketEffectData    -> HomingRocketEffectEvent
//
// Strategies hold no state. Main thread only.

#include <memory>
#include <string>
#include <typeinfo>

#include "game/progression/ISkillEffectStrategy.h"
#include "game/records/SkillType.h"

namespace GameTemplate::Scripts::LevelUp {

// A skill whose effect values are not the record its kind's strategy reads.
class InvalidSkillEffectData final : public std::bad_cast {
public:
    InvalidSkillEffectData(const std::string& skillName, const char* expectedRecord);
    [[nodiscard]] const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

}  // namespace GameTemplate::Scripts::LevelUp

namespace GameTemplate::Scripts::LevelUp::SkillEffects {

class MachineGunEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class PickupRadiusEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class HpHealEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class LaserEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class BallShieldEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class ChainLightingEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class ShockwaveEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class EXPGainEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class SpeedEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class BlackHoleEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

class HomingRocketEffect final : public ISkillEffectStrategy {
public:
    void ApplyEffect(const SkillData& skillData) override;
};

// A new strategy for `type`; nullptr for a value outside the enumeration.
[[nodiscard]] std::unique_ptr<ISkillEffectStrategy> MakeStrategy(SkillType type);

}  // namespace GameTemplate::Scripts::LevelUp::SkillEffects
