#pragma once
// Putting a new settings file in the place of a damaged one, in an order
// that a kill at any moment cannot turn into a loss:
//
// 1. the new file is built whole under "<path>.replacement-partial", synced,
//    and renamed "<path>.replacement";
// 2. the damaged file gets a second name, "<path>.corrupt-<UTC time>", and
//    its journal or write-ahead log moves beside that name;
// 3. the new file takes the name <path>.
//
// A kill before 1 ends leaves the damaged file where it was, to be salvaged
// again at the next start (the partial file is removed then); a kill after
// it leaves a whole "<path>.replacement", which the next start puts in
// place (FinishInterruptedReplacement) before anything reads <path>.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/storage/SettingsTables.h"

namespace Engine::detail {

// Replaces the file at `path` (missing or damaged) by one holding `values`
// and the rejected values `rejected`. Returns the name the damaged file is
// kept under; nullopt when there was none. Throws SqliteFailure or
// std::filesystem::filesystem_error; the file at `path` is then as it was.
std::optional<std::filesystem::path> ReplaceDamagedFile(const std::filesystem::path& path, const SettingValues& values,
                                                        const std::vector<RejectedValue>& rejected);

// Ends a replacement that a kill interrupted once its new file was whole,
// and removes a partial one. Returns the name the damaged file is kept
// under when one was put in place; nullopt when there was nothing to end.
// Throws std::filesystem::filesystem_error.
std::optional<std::filesystem::path> FinishInterruptedReplacement(const std::filesystem::path& path);

}  // namespace Engine::detail
