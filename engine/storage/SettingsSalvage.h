#pragma once
// Reading what is left of a damaged settings file (see SettingsTables.h for
// its layout).

#include <filesystem>
#include <vector>

#include "engine/storage/SettingsTables.h"

namespace Engine::detail {

struct SalvagedRows {
    SettingValues values;
    // The rows of its rejected table, then the settings rows whose value
    // fits no type or that a later row of their key overrides, with the
    // reason.
    std::vector<RejectedValue> rejected;
};

// Every row SQLite can still read from the settings file at `path` and the
// write-ahead log beside it. SQLite reads past damage it tolerates once the
// schema may be written (a schema entry it cannot parse, a header with a
// wrong page count, a file cut short); where a step fails on a damaged page,
// the scan starts again beyond it, so such a page costs the rows on it and a
// few beside it. Where a key was stored twice (a damaged index) the later
// row wins and the earlier value is among the rejected ones. Reads a copy beside the file (SQLite replays a log only into a
// file it may write), or the file itself, without its log, when no copy can
// be made; the file stays as it is. Nothing when nothing can be read.
[[nodiscard]] SalvagedRows Salvage(const std::filesystem::path& path);

}  // namespace Engine::detail
