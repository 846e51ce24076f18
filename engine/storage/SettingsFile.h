#pragma once
// The SQLite side of the settings store; game code uses SettingsStore.
//
// File layout: one table settings(key TEXT PRIMARY KEY, type TEXT, value)
// with type 'int' (value INTEGER), 'float' (value REAL, the float widened to
// double so that it reads back exactly) or 'string' (value TEXT). SQLite keeps
// a NaN as NULL; a 'float' row holding NULL reads back as NaN. Values readers
// could not use go to rejected(key TEXT, value, reason TEXT, time TEXT),
// which only grows.
//
// Other processes may use the file at the same time: every access waits for
// their locks up to a time-out, and writes touch only the rows asked for.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace Engine::detail {

using SettingValue = std::variant<std::int32_t, float, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;
using SettingKeys = std::set<std::string, std::less<>>;

// A stored value its reader could not use, kept for inspection in the table
// rejected(key, value, reason, time) of the same file.
struct RejectedValue {
    std::string key;
    SettingValue value;
    std::string reason;
    std::string time;  // UTC, e.g. "2026-05-01T12:00:00Z"
};

// The wall-clock time in UTC, which stamps set-aside files and rejected values.
[[nodiscard]] std::tm UtcNow();

struct CloseDatabase {
    void operator()(sqlite3* db) const;
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;

class SettingsFile {
public:
    // Opens `path`, creating it and its directory when missing, and reads
    // every usable row into `values` (rows it cannot read are reported and
    // left in the file). A file that is not a usable settings database is
    // reported, renamed to "<path>.corrupt-<UTC time>" with its bytes intact,
    // and replaced by a new one that receives every row that could still be
    // read from it. Returns nullptr, after reporting, when no
    // file can be used at all.
    [[nodiscard]] static std::unique_ptr<SettingsFile> Open(const std::filesystem::path& path, SettingValues& values);

    // Takes over a connection whose table has been checked; Open is the way
    // to get one.
    SettingsFile(std::filesystem::path path, DatabaseHandle db);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // In one transaction: deletes every row first when `deleteAllFirst`, then
    // writes each of `changedKeys` that `values` holds and deletes the others,
    // and adds `rejected` to the rejected table.
    // If the file turns out corrupt it is set aside as in Open and a fresh one
    // receives all of `values`. Returns false, after reporting, when nothing
    // could be written; the caller keeps its changes for the next try.
    [[nodiscard]] bool Write(const SettingValues& values, const SettingKeys& changedKeys, bool deleteAllFirst,
                             const std::vector<RejectedValue>& rejected);

private:
    // Throws on an SQLite error.
    void WriteOnce(const SettingValues& values, const SettingKeys& changedKeys, bool deleteAllFirst,
                   const std::vector<RejectedValue>& rejected);

    std::filesystem::path m_path;
    DatabaseHandle m_db;  // nullptr after the file was set aside and no new one could be opened yet
    bool m_writeEverything = false;  // the file was replaced: the next write carries every value
};

}  // namespace Engine::detail
