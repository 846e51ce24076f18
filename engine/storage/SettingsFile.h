#pragma once
// The SQLite side of the settings store; game code uses SettingsStore.
//
// The file's tables are described in SettingsTables.h. It is kept in
// write-ahead-log mode: a save appends to the log without waiting for the
// disk, and a thread of its own copies the log into the file
// (WalCheckpointer.h), so a kill loses nothing that was saved.
//
// Other processes may use the file at the same time: every access waits for
// their locks up to a time-out, and writes touch only the rows asked for.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/storage/Sqlite.h"
#include "engine/storage/SettingsTables.h"

namespace Engine::detail {

class WalCheckpointer;

class SettingsFile {
public:
    // Opens `path`, creating it and its directory when missing, and reads
    // every usable row into `values`. A row whose value does not fit its
    // type moves to the rejected table, with one warning. A file that is
    // not a usable settings database, or fails SQLite's quick check
    // anywhere, is reported and replaced (SettingsReplacement.h) by a new
    // one that receives every row that could still be read from it
    // (SettingsSalvage.h); the damaged file is kept as "<path>.corrupt-<UTC
    // time>" with its bytes intact. Returns nullptr, after reporting, when
    // no file can be used at all; `values` then holds what could be read.
    [[nodiscard]] static std::unique_ptr<SettingsFile> Open(const std::filesystem::path& path, SettingValues& values);

    // Takes over a connection whose tables have been checked; Open is the
    // way to get one.
    SettingsFile(std::filesystem::path path, DatabaseHandle db);
    // Copies the log into the file and closes it.
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // In one transaction: deletes every row first when `deleteAllFirst`, then
    // writes each of `changedKeys` that `values` holds and deletes the others,
    // and adds `rejected` to the rejected table.
    // If the file turns out damaged it is replaced as in Open by one that
    // receives all of `values` and `rejected`. Returns false, after
    // reporting, when nothing could be written; the caller keeps its changes
    // for the next try.
    [[nodiscard]] bool Write(const SettingValues& values, const SettingKeys& changedKeys, bool deleteAllFirst,
                             const std::vector<RejectedValue>& rejected);

private:
    // Throws on an SQLite error.
    void WriteOnce(const SettingValues& values, const SettingKeys& changedKeys, bool deleteAllFirst,
                   const std::vector<RejectedValue>& rejected);
    void Attach(DatabaseHandle db);
    void Detach();

    std::filesystem::path m_path;
    std::unique_ptr<WalCheckpointer> m_checkpointer;  // with m_db, in log mode
    DatabaseHandle m_db;  // nullptr after a replacement that failed, until one succeeds
    bool m_writeEverything = false;  // the file was replaced: the next write carries every value
};

}  // namespace Engine::detail
