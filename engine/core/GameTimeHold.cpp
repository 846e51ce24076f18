#include "engine/core/GameTimeHold.h"

#include "engine/core/Runtime.h"

namespace Engine {

void GameTimeHold::OnEnable() { Time::clock().AddGameTimeHold(); }

// Also run while the runtime tears its scenes down; the clock outlives them.
void GameTimeHold::OnDisable() {
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->clock().RemoveGameTimeHold();
}

}  // namespace Engine
