#pragma once
// SlowMotionCommand: halves the game's speed (time scale 0.5). Kept for
// designers who want a slow-motion moment; the game itself never runs it.

#include "game/progression/ICommand.h"

namespace GameTemplate::Scripts::LevelUp::Commands {

class SlowMotionCommand final : public ICommand {
public:
    static constexpr float kTimeScale = 0.5f;

    void Execute() override;
};

}  // namespace GameTemplate::Scripts::LevelUp::Commands
