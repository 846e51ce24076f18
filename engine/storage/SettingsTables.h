#pragma once
// The two tables of the settings file and how their rows become values and
// back; SettingsFile uses them, game code uses SettingsStore.
//
// settings(key TEXT PRIMARY KEY, type TEXT, value) with type 'int' (value
// INTEGER), 'float' (value REAL, the float widened to double so that it reads
// back exactly) or 'string' (value TEXT). SQLite keeps a NaN as NULL; a
// 'float' row holding NULL reads back as NaN.
//
// rejected(key TEXT, value, reason TEXT, time TEXT) keeps every stored value
// a reader could not use, exactly as it was stored; it only grows.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::detail {

using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;
using SettingKeys = std::set<std::string, std::less<>>;

// A value as SQLite stores it, whatever its type: what the rejected table
// keeps.
struct Blob {
    std::string bytes;
    bool operator==(const Blob&) const = default;
};
using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

[[nodiscard]] StoredValue ToStored(const SettingValue& value);

// A stored value its reader could not use.
struct RejectedValue {
    std::string key;
    StoredValue value;
    std::string reason;
    std::string time;  // UTC, e.g. "2026-05-01T12:00:00Z"
};

// The wall-clock time in UTC, which stamps set-aside files and rejected values.
[[nodiscard]] std::tm UtcNow();
// UtcNow() as a rejected value's time.
[[nodiscard]] std::string RejectionTime();

// The one warning for a stored value that was moved to the rejected table,
// and its words.
void ReportRejected(std::string_view key, std::string_view reason);
[[nodiscard]] std::string RejectionNotice(std::string_view key, std::string_view reason);

// Creates the tables that are missing. Throws SqliteFailure (corrupt) when
// the settings table has another layout: the file is not a settings file.
// A rejected table of another layout would make every later save fail; it
// is renamed "rejected-foreign-<UTC time>", with a warning naming `path`,
// and a new one takes its place.
void EnsureTables(sqlite3* db, const std::filesystem::path& path);

// The value of a settings row, from its declared type and the value in
// column `column`; nullopt when the row holds no value of that type.
[[nodiscard]] std::optional<SettingValue> ReadValue(sqlite3_stmt* row, std::string_view type, int column);
// Why ReadValue refused the row: "type 'int' with a TEXT value".
[[nodiscard]] std::string MismatchReason(sqlite3_stmt* row, std::string_view type, int column);
// Column `column` exactly as it is stored.
[[nodiscard]] StoredValue ReadStored(sqlite3_stmt* row, int column);

// In one transaction: adds `rejected` to the rejected table, deletes every
// settings row first when `deleteAllFirst`, then writes each of `keys`
// (nullptr: every key of `values`) that `values` holds and deletes the
// others. Throws SqliteFailure.
void WriteRows(sqlite3* db, const SettingValues& values, const SettingKeys* keys, bool deleteAllFirst,
               const std::vector<RejectedValue>& rejected);

}  // namespace Engine::detail
