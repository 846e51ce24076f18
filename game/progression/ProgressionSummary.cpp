#include "game/progression/ProgressionSummary.h"

#include <string_view>

#include "engine/core/RunSummary.h"

namespace GameTemplate::Scripts::LevelUp {
namespace {

constexpr std::string_view kLevel = "level";
constexpr std::string_view kSkills = "skills";

// Names keep the order of their first use: give both their place first.
void EnsureNames() {
    Engine::RunSummary::Add(kLevel, 0.0);
    Engine::RunSummary::Add(kSkills, 0.0);
}

}  // namespace

void ProgressionSummary::LevelReached(int level) {
    EnsureNames();
    Engine::RunSummary::Set(kLevel, level);
}

void ProgressionSummary::SkillChosen() {
    EnsureNames();
    Engine::RunSummary::Add(kSkills, 1.0);
}

}  // namespace GameTemplate::Scripts::LevelUp
