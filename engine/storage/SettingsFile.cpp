#include "engine/storage/SettingsFile.h"

#include <sqlite3.h>
#include <unistd.h>  // access

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/SettingsReplacement.h"
#include "engine/storage/SettingsSalvage.h"
#include "engine/storage/WalCheckpointer.h"

namespace Engine::detail {

namespace {

// SQLite calls a file read-only that the system lets us write when its
// header says so (a newer write format, damaged bytes): the file's fault,
// unlike a file or directory without write permission.
bool ReadOnlyByItsOwnHeader(const SqliteFailure& failure, const std::filesystem::path& path) {
    if (!failure.ReadOnly()) return false;
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return access(path.c_str(), W_OK) == 0 && access(dir.c_str(), W_OK) == 0;
}

// Damage anywhere in the file, not only in the rows read: a page of the
// rejected table or of the key index would fail every later save, or hide
// rows. Throws SqliteFailure (corrupt) naming the first fault.
void CheckIntegrity(sqlite3* db) {
    const Statement check = Prepare(db, "PRAGMA quick_check(1)");
    const std::string verdict = Step(db, check.get()) ? ColumnText(check.get(), 0) : "no verdict";
    if (verdict != "ok") throw SqliteFailure(SQLITE_CORRUPT, "quick_check: " + verdict);
}

DatabaseHandle Connect(const std::filesystem::path& path) {
    DatabaseHandle db = OpenDatabase(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A connection closes without copying the log into the file, which
    // would write into a damaged file before it is set aside;
    // ~SettingsFile copies it from a sound one.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CheckIntegrity(db.get());
    EnsureTables(db.get(), path);
    // Where the file system offers no shared memory the mode stays as it
    // was, with the rollback journal's full syncs.
    const Statement mode = Prepare(db.get(), "PRAGMA journal_mode=WAL");
    if (Step(db.get(), mode.get()) && ColumnText(mode.get(), 0) == "wal") Execute(db.get(), "PRAGMA synchronous=NORMAL");
    return db;
}

// Another program may overwrite the file while the store has it open. In
// log mode SQLite goes on trusting the pages it holds, and the damage would
// show only once the log is copied into the file, too late for what the
// store holds. A file no longer there, or whose header is not SQLite's, is
// therefore found before every write, and the write then replaces it.
void CheckStillThere(const std::filesystem::path& path) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::ifstream file(path, std::ios::binary);
    std::string header(kMagic.size(), '\0');
    if (file.read(header.data(), static_cast<std::streamsize>(header.size())) && header == kMagic) return;
    throw SqliteFailure(SQLITE_NOTADB, "the file was removed or overwritten while in use");
}

bool InLogMode(sqlite3* db) {
    const Statement mode = Prepare(db, "PRAGMA journal_mode");
    return Step(db, mode.get()) && ColumnText(mode.get(), 0) == "wal";
}

struct MismatchedRow {
    std::string key;
    std::string reason;
};

void ReadRows(sqlite3* db, SettingValues& values, std::vector<MismatchedRow>& mismatched) {
    const Statement rows = Prepare(db, "SELECT key, type, value FROM settings");
    while (Step(db, rows.get())) {
        std::string key = ColumnText(rows.get(), 0);
        const std::string type = ColumnText(rows.get(), 1);
        if (std::optional<SettingValue> value = ReadValue(rows.get(), type, 2)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            mismatched.push_back({std::move(key), MismatchReason(rows.get(), type, 2)});
        }
    }
}

// Rows no reader can use go where unreadable records go, as they were
// stored, so that the next start is quiet. When the move cannot be written
// now they stay, and the next start tries again.
void MoveToRejected(sqlite3* db, const std::filesystem::path& path, const std::vector<MismatchedRow>& rows) {
    if (rows.empty()) return;
    const std::string now = RejectionTime();
    try {
        Execute(db, "BEGIN IMMEDIATE");
        const Statement keep = Prepare(db, "INSERT INTO rejected(key, value, reason, time) SELECT key, value, ?2, ?3 FROM settings WHERE key = ?1");
        const Statement remove = Prepare(db, "DELETE FROM settings WHERE key = ?1");
        for (const MismatchedRow& row : rows) {
            BindText(keep.get(), 1, row.key);
            BindText(keep.get(), 2, row.reason);
            BindText(keep.get(), 3, now);
            Step(db, keep.get());
            sqlite3_reset(keep.get());
            BindText(remove.get(), 1, row.key);
            Step(db, remove.get());
            sqlite3_reset(remove.get());
        }
        Execute(db, "COMMIT");
    } catch (const SqliteFailure& failure) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (failure.FileCorrupt()) throw;
        Log::Error(fmt::format("Settings store: cannot move the unusable rows of \"{}\" to the table \"rejected\" ({}); "
                               "they stay as they are",
                               path.string(), failure.what()));
    }
    for (const MismatchedRow& row : rows) ReportRejected(row.key, row.reason);
}

void ReportSetAside(const std::filesystem::path& path, std::string_view problem, const std::filesystem::path& aside) {
    Log::Error(fmt::format("Settings store: \"{}\" is not a usable settings database ({}); it was moved to \"{}\" and a new one was started",
                           path.string(), problem, aside.string()));
}

void ReportSalvaged(const std::filesystem::path& aside, std::size_t rows) {
    Log::Warning(fmt::format("Settings store: {} readable rows of \"{}\" were copied into the new file", rows, aside.string()));
}

void ReportInMemory(const std::filesystem::path& path, std::string_view problem) {
    Log::Error(fmt::format("Settings store: cannot use \"{}\" ({}); settings are kept in memory and will not be saved",
                           path.string(), problem));
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path, DatabaseHandle db) : m_path(std::move(path)) { Attach(std::move(db)); }

SettingsFile::~SettingsFile() {
    if (m_db == nullptr) return;
    sqlite3* db = m_db.get();
    WalCheckpointer::Uninstall(db);
    m_checkpointer.reset();
    // The last connection to close copies the log into the file and
    // removes it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void SettingsFile::Attach(DatabaseHandle db) {
    m_db = std::move(db);
    if (InLogMode(m_db.get())) {
        m_checkpointer = std::make_unique<WalCheckpointer>(m_path);
        m_checkpointer->Install(m_db.get());
    }
}

void SettingsFile::Detach() {
    if (m_db != nullptr) WalCheckpointer::Uninstall(m_db.get());
    m_checkpointer.reset();
    m_db.reset();
}

std::unique_ptr<SettingsFile> SettingsFile::Open(const std::filesystem::path& path, SettingValues& values) {
    if (path.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            ReportInMemory(path, fmt::format("the data directory cannot be created: {}", error.message()));
            return nullptr;
        }
    }
    const auto openAndRead = [&] {
        DatabaseHandle db = Connect(path);
        std::vector<MismatchedRow> mismatched;
        ReadRows(db.get(), values, mismatched);
        MoveToRejected(db.get(), path, mismatched);
        return std::make_unique<SettingsFile>(path, std::move(db));
    };
    try {
        if (const auto aside = FinishInterruptedReplacement(path)) {
            ReportSetAside(path, "an earlier start was stopped while replacing it", *aside);
        }
        return openAndRead();
    } catch (const std::filesystem::filesystem_error& failure) {
        ReportInMemory(path, failure.what());
        return nullptr;
    } catch (const SqliteFailure& failure) {
        values.clear();
        if (!failure.FileUnreadable() && !ReadOnlyByItsOwnHeader(failure, path)) {
            ReportInMemory(path, failure.what());
            return nullptr;
        }
        SalvagedRows salvaged = Salvage(path);
        try {
            const auto aside = ReplaceDamagedFile(path, salvaged.values, salvaged.rejected);
            if (aside) ReportSetAside(path, failure.what(), *aside);
            if (aside && !salvaged.values.empty()) ReportSalvaged(*aside, salvaged.values.size());
            return openAndRead();
        } catch (const std::exception& again) {
            values = std::move(salvaged.values);
            ReportInMemory(path, fmt::format("{}; then: {}", failure.what(), again.what()));
            return nullptr;
        }
    }
}

bool SettingsFile::Write(const SettingValues& values, const SettingKeys& changedKeys, bool deleteAllFirst,
                         const std::vector<RejectedValue>& rejected) {
    const auto reportFailure = [&](std::string_view problem) {
        Log::Error(fmt::format("Settings store: cannot save to \"{}\" ({}); the changes are kept for the next save",
                               m_path.string(), problem));
        return false;
    };
    try {
        WriteOnce(values, changedKeys, deleteAllFirst, rejected);
        return true;
    } catch (const SqliteFailure& failure) {
        if (!failure.FileCorrupt()) return reportFailure(failure.what());
        // The file went bad under us. What this store holds is all that is
        // left to trust, so the new file receives every value, not only the
        // changes, and the next writes too until a replacement succeeds.
        Detach();
        m_writeEverything = true;
        try {
            if (const auto aside = ReplaceDamagedFile(m_path, values, rejected)) ReportSetAside(m_path, failure.what(), *aside);
            Attach(Connect(m_path));
            m_writeEverything = false;
            return true;
        } catch (const std::exception& again) {
            return reportFailure(again.what());
        }
    }
}

void SettingsFile::WriteOnce(const SettingValues& values, const SettingKeys& changedKeys, bool deleteAllFirst,
                             const std::vector<RejectedValue>& rejected) {
    if (!m_db) Attach(Connect(m_path));
    CheckStillThere(m_path);
    WriteRows(m_db.get(), values, m_writeEverything ? nullptr : &changedKeys, deleteAllFirst || m_writeEverything,
              rejected);
    m_writeEverything = false;
}

}  // namespace Engine::detail
