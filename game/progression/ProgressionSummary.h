#pragma once
// ProgressionSummary: what the experience and the skill choices of this run
// report in the run summary: "level" (the level the latest round has
// reached, 1 when it starts) and "skills" (skill cards chosen in this run).
// Both are present from the first round on.

namespace GameTemplate::Scripts::LevelUp {

class ProgressionSummary {
public:
    static void LevelReached(int level);
    static void SkillChosen();
};

}  // namespace GameTemplate::Scripts::LevelUp
