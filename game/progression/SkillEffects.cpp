/*
 * Turns a chosen skill's effect values into a record on the shared bus. Each strategy takes the
 * same two steps: EffectData checks that the skill carries the kind of values the strategy
 * expects, then Send makes the record, has it filled and passes it to the bus. As the check comes
 * first and throws, a skill with the wrong values sends no effect record. MakeStrategy ties each
 * skill type to its strategy.
 */
#include "game/progression/SkillEffects.h"

#include "events/EventBus.h"
#include "game/progression/SkillData.h"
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

namespace GameTemplate::Scripts::LevelUp {

// A skill named Beam without laser values gives "The skill 'Beam' does not carry a
// LaserEffectData".
InvalidSkillEffectData::InvalidSkillEffectData(const std::string& skillName, const char* expectedRecord)
    : m_message("The skill '" + skillName + "' does not carry a " + expectedRecord) {}

}  // namespace GameTemplate::Scripts::LevelUp

namespace GameTemplate::Scripts::LevelUp::SkillEffects {
namespace {

using namespace Events::Gameplay;
using namespace SkillEffectsData;
using QModules::EventsManager::EventBus;
using QModules::EventsManager::MakeEvent;

// Reads the skill's values as Data. dynamic_cast gives null both for missing values and for values
// of another kind, so both end in the same exception. recordName serves only the message and must
// be kept in step with Data by hand. The reference returned points into the skill's shared values
// and must not outlive them.
template <class Data>
const Data& EffectData(const SkillData& skillData, const char* recordName) {
    const auto* data = dynamic_cast<const Data*>(skillData.skillEffectData.get());
    if (data == nullptr) throw InvalidSkillEffectData(skillData.skillName, recordName);
    return *data;
}

// Fills a new record completely before it is sent, so listeners never see it half set. fill is
// called right here and not stored, which is why the strategies' lambdas may capture their data by
// reference.
template <class Record, class Fill>
void Send(Fill&& fill) {
    auto record = MakeEvent<Record>();
    fill(*record);
    EventBus::singleton().Send(record);
}

}  // namespace

// The values go out exactly as the skill holds them; the level reached so far plays no part here,
// nor in the strategies below.
void MachineGunEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<MachineGunEffectData>(skillData, "MachineGunEffectData");
    Send<MachineGunEffectEvent>([&data](MachineGunEffectEvent& record) {
        record.bulletSpeedIncrease = data.bulletSpeedIncrease;
        record.bulletDamageIncrease = data.bulletDamageIncrease;
        // A factor, not an amount to take off: 0.9 stands for a cooldown of 2 becoming 1.8.
        record.fireCooldownDecrease = data.fireCooldownDecrease;
    });
}

void PickupRadiusEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<PickupRadiusEffectData>(skillData, "PickupRadiusEffectData");
    Send<PickupRadiusEffectEvent>([&data](PickupRadiusEffectEvent& record) {
        record.bonusAttractionDistanceIncrease = data.bonusAttractionDistanceIncrease;
    });
}

void HpHealEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<HpHealEffectData>(skillData, "HpHealEffectData");
    Send<HpHealEffectEvent>([&data](HpHealEffectEvent& record) { record.hpHealAmount = data.hpHealAmount; });
}

void LaserEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<LaserEffectData>(skillData, "LaserEffectData");
    Send<LaserEffectEvent>(
        [&data](LaserEffectEvent& record) { record.laserDamageIncrease = data.laserDamageIncrease; });
}

void BallShieldEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<BallShieldEffectData>(skillData, "BallShieldEffectData");
    Send<BallShieldEffectEvent>([&data](BallShieldEffectEvent& record) {
        record.orbitSpeedIncrease = data.orbitSpeedIncrease;
        record.ballDamageIncrease = data.ballDamageIncrease;
    });
}

// The strategy and its record are spelled Lighting, the effect values Lightning; the two spellings
// name different types and cannot be swapped.
void ChainLightingEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<ChainLightningEffectData>(skillData, "ChainLightningEffectData");
    Send<ChainLightingEffectEvent>([&data](ChainLightingEffectEvent& record) {
        record.damageIncrease = data.damageIncrease;
        record.maxHitsIncrease = data.maxHitsIncrease;
    });
}

void ShockwaveEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<ShockwaveEffectData>(skillData, "ShockwaveEffectData");
    Send<ShockwaveEffectEvent>([&data](ShockwaveEffectEvent& record) { record.damageIncrease = data.damageIncrease; });
}

void EXPGainEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<EXPGainEffectData>(skillData, "EXPGainEffectData");
    Send<EXPGainEffectEvent>([&data](EXPGainEffectEvent& record) {
        record.bonusExponentialFactorDecrease = data.bonusExponentialFactorDecrease;
    });
}

void SpeedEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<SpeedEffectData>(skillData, "SpeedEffectData");
    Send<SpeedEffectEvent>([&data](SpeedEffectEvent& record) { record.speedIncrease = data.speedIncrease; });
}

// Neither these fields nor those of the homing rocket are named as increases; the strategy only
// passes the numbers on, and how they combine with current values is up to the listeners.
void BlackHoleEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<BlackHoleEffectData>(skillData, "BlackHoleEffectData");
    Send<BlackHoleEffectEvent>([&data](BlackHoleEffectEvent& record) {
        record.blackHoleDamage = data.blackHoleDamage;
        record.rocketFireRate = data.rocketFireRate;
    });
}

void HomingRocketEffect::ApplyEffect(const SkillData& skillData) {
    const auto& data = EffectData<HomingRocketEffectData>(skillData, "HomingRocketEffectData");
    Send<HomingRocketEffectEvent>([&data](HomingRocketEffectEvent& record) {
        record.homingRocketDamage = data.homingRocketDamage;
        record.homingRocketsPerVolley = data.homingRocketsPerVolley;
    });
}

// Makes a new strategy owned by the caller. The switch has no default, so a compiler that warns
// about unhandled enumerators can point here when SkillType grows.
std::unique_ptr<ISkillEffectStrategy> MakeStrategy(SkillType type) {
    switch (type) {
        case SkillType::MachineGun: return std::make_unique<MachineGunEffect>();
        case SkillType::PickupRadius: return std::make_unique<PickupRadiusEffect>();
        case SkillType::HPHeal: return std::make_unique<HpHealEffect>();
        case SkillType::Laser: return std::make_unique<LaserEffect>();
        case SkillType::BallShield: return std::make_unique<BallShieldEffect>();
        case SkillType::ChainLighting: return std::make_unique<ChainLightingEffect>();
        case SkillType::Shockwave: return std::make_unique<ShockwaveEffect>();
        case SkillType::EXPGain: return std::make_unique<EXPGainEffect>();
        case SkillType::Speed: return std::make_unique<SpeedEffect>();
        case SkillType::BlackHole: return std::make_unique<BlackHoleEffect>();
        case SkillType::HomingRocket: return std::make_unique<HomingRocketEffect>();
    }
    // Reached for a value that no case names, so a caller must be ready for null.
    return nullptr;
}

}  // namespace GameTemplate::Scripts::LevelUp::SkillEffects
