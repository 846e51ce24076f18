#pragma once
// The main menu's panel of the device's records (PlayerRecords): best time
// survived, most kills and highest level in a round, rounds played, kills
// of all rounds and victories, read when the panel is built. Before the
// first round it says that there is none yet.

#include "engine/core/GameObject.h"

namespace Content {

// Adds the panel to `screen` (laid out for a 1080-wide portrait screen),
// centred `offset` layout units below its middle.
void BuildRecordsPanel(Engine::GameObject& screen, float offset);

}  // namespace Content
