/*
 * Writes the engine's shared time scale, which stays at half until set again.
 */
#include "game/progression/SlowMotionCommand.h"

#include "engine/core/Runtime.h"

namespace GameTemplate::Scripts::LevelUp::Commands {

void SlowMotionCommand::Execute() { Engine::Time::timeScale(kTimeScale); }

}  // namespace GameTemplate::Scripts::LevelUp::Commands
