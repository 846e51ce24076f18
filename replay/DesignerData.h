#pragma once
// DesignerData: the designer's files as a replay names them: every file
// below the resources root (Engine::Resources::Root()), by its path there
// and a 64-bit hash of its bytes, in path order. A replay is played only
// with the same files it was made with.

#include <filesystem>
#include <vector>

#include "replay/ReplayRecords.h"

namespace Replay {

// Files that cannot be read are left out (the game refuses to start
// without them anyway).
[[nodiscard]] std::vector<DesignerFile> DesignerDataFiles(const std::filesystem::path& root);

}  // namespace Replay
