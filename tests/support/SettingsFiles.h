#pragma once
// What the settings-store tests share: the file's bytes, the files set aside
// beside it, a file as the game leaves it, and the rows SQLite itself still
// reads from a damaged one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace Testing {

[[nodiscard]] std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

// "settings.db.corrupt-*" in `dir`, in name order.
[[nodiscard]] std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& dir);

// One row of the settings table as SQLite returns it.
struct StoredRow {
    std::string key;
    std::string type;
    std::variant<std::int64_t, double, std::string> value;
};

// Writes <dir>/settings.db as a session of the game leaves it: the victory
// counter, the consent answers, a volume, the analytics records (the event
// queue spills over overflow pages), a few hundred event counters that fill
// several leaf pages, and one row in the rejected table. Returns its rows.
std::vector<StoredRow> WriteGameLikeFile(const std::filesystem::path& dir);

// The rows SQLite itself still reads from `file` with its documented means:
// the file as it is on disk (immutable), a schema it may not fully parse
// (writable_schema), up to the first step that fails. Rows whose value does
// not fit their type are left out: no reader can use them.
[[nodiscard]] std::vector<StoredRow> RowsSqliteReads(const std::filesystem::path& file);

// The rows of the rejected table of `file` (a settings file in use), with
// an empty type.
[[nodiscard]] std::vector<StoredRow> RejectedRows(const std::filesystem::path& file);

// The keys of `rows` whose value `store` does not hold, bit for bit. A key
// that SQLite returned more than once (a damaged index) counts as held when
// the store has any one of its values.
[[nodiscard]] std::vector<std::string> KeysLost(const Engine::SettingsStore& store, const std::vector<StoredRow>& rows);

}  // namespace Testing
