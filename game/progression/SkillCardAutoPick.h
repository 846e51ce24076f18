#pragma once
// SkillCardAutoPick: while AutoPick is on, chooses one of its popup's skill
// cards at random, once, AutoPick::delay() seconds of unscaled time after
// the popup's first frame. It sits on the popup with the LevelUpPopup.

#include "engine/core/Component.h"

namespace GameTemplate::Scripts::LevelUp {

class SkillCardAutoPick final : public Engine::Component {
protected:
    void Update() override;

private:
    float _elapsed = 0.0f;
    bool _picked = false;
};

}  // namespace GameTemplate::Scripts::LevelUp
