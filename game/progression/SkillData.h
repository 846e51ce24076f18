#pragma once
// SkillData: the designer's description of one skill card: its name, its
// description, its kind, its effect values and its picture. Several skills
// may share a kind; levels are counted per kind.
//
// Skills are immutable once made and shared (std::shared_ptr<const
// SkillData>) by the list of available skills and the cards that show them;
// records that travel on the bus point at them while they are delivered.

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "game/progression/SkillEffectData.h"
#include "game/records/SkillType.h"

namespace GameTemplate::Scripts::LevelUp {

class SkillData {
public:
    std::string skillName;
    std::string skillDescription;
    SkillType type = SkillType::MachineGun;
    // The record of `type`'s effect (MachineGunEffectData for MachineGun, ...).
    std::shared_ptr<const SkillEffectsData::SkillEffectData> skillEffectData;
    std::shared_ptr<const Engine::Render::Sprite> skillImage;
};

}  // namespace GameTemplate::Scripts::LevelUp
