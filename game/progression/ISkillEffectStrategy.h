#pragma once
// ISkillEffectStrategy: turns a chosen skill into its effect record on the
// shared bus. One strategy serves one SkillType.

namespace GameTemplate::Scripts::LevelUp {

class SkillData;

class ISkillEffectStrategy {
public:
    virtual ~ISkillEffectStrategy() = default;
    // Throws InvalidSkillEffectData when the skill's effect values are not
    // the record this strategy reads; nothing is sent then.
    virtual void ApplyEffect(const SkillData& skillData) = 0;
};

}  // namespace GameTemplate::Scripts::LevelUp
