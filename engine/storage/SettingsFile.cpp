#include "engine/storage/SettingsFile.h"

#include <sqlite3.h>
#include <unistd.h>  // access

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine::detail {

void CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace {

// Long enough for a tool's write transaction, short enough not to freeze a
// quitting game for good.
constexpr int kBusyTimeoutMs = 5000;

class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}

    // Damaged, or not a settings database at all.
    [[nodiscard]] bool FileCorrupt() const {
        const int primary = m_code & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
    }
    // When opening, a file that cannot even be read is set aside as well; a
    // lock held too long, a missing permission or a full disk are no fault of
    // the file and leave it alone.
    // A plain SQL error while opening comes from the file too: this code's
    // statements are fixed, so it is a schema SQLite cannot use ("unsupported
    // file format"). So is "out of memory" for a file this small: damaged
    // sizes in its pages make SQLite ask for absurd amounts.
    [[nodiscard]] bool FileUnreadable() const {
        const int primary = m_code & 0xff;
        return FileCorrupt() || primary == SQLITE_IOERR || primary == SQLITE_ERROR || primary == SQLITE_NOMEM;
    }

    [[nodiscard]] bool ReadOnly() const { return (m_code & 0xff) == SQLITE_READONLY; }

private:
    int m_code;
};

// SQLite calls a file read-only that the system lets us write when its
// header says so (a newer write format, damaged bytes): the file's fault,
// unlike a file or directory without write permission.
bool ReadOnlyByItsOwnHeader(const SqliteFailure& failure, const std::filesystem::path& path) {
    if (!failure.ReadOnly()) return false;
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    return access(path.c_str(), W_OK) == 0 && access(dir.c_str(), W_OK) == 0;
}

void Check(sqlite3* db, int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    throw SqliteFailure(result, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result));
}

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr));
    return Statement(raw);
}

void Execute(sqlite3* db, const char* sql) { Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

// True while rows come; false when done.
bool Step(sqlite3* db, sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    Check(db, result);
    return result == SQLITE_ROW;
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    // Text before bytes: the byte count is that of the converted text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void EnsureSchema(sqlite3* db) {
    Execute(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)");
    bool keyIsTheKey = false;
    bool hasType = false;
    bool hasValue = false;
    int keyColumns = 0;
    const Statement columns = Prepare(db, "PRAGMA table_info(settings)");
    while (Step(db, columns.get())) {
        const std::string name = ColumnText(columns.get(), 1);
        const bool inPrimaryKey = sqlite3_column_int(columns.get(), 5) != 0;
        keyColumns += inPrimaryKey ? 1 : 0;
        if (name == "key") keyIsTheKey = inPrimaryKey;
        if (name == "type") hasType = true;
        if (name == "value") hasValue = true;
    }
    if (!keyIsTheKey || keyColumns != 1 || !hasType || !hasValue) {
        throw SqliteFailure(SQLITE_CORRUPT, "the settings table has another layout");
    }
    // Only in a file known to be ours.
    Execute(db, "CREATE TABLE IF NOT EXISTS rejected(key TEXT, value, reason TEXT, time TEXT)");
}

DatabaseHandle Connect(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabaseHandle db(raw);  // SQLite hands out a handle even when opening failed
    Check(db.get(), result);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    EnsureSchema(db.get());
    return db;
}

// False when the row holds no value of its declared type. `column`: the
// value's column.
bool ReadValue(sqlite3_stmt* row, std::string_view type, SettingValue& value, int column = 2) {
    const int storage = sqlite3_column_type(row, column);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 integer = sqlite3_column_int64(row, column);
        if (!std::in_range<std::int32_t>(integer)) return false;
        value.emplace<std::int32_t>(static_cast<std::int32_t>(integer));
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        // Another writer may have stored a whole number as INTEGER, or a
        // double that no float can hold.
        const double real = sqlite3_column_double(row, column);
        if (std::isfinite(real) && std::abs(real) > std::numeric_limits<float>::max()) return false;
        value.emplace<float>(static_cast<float>(real));
    } else if (type == "float" && storage == SQLITE_NULL) {
        value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
    } else if (type == "string" && storage == SQLITE_TEXT) {
        value.emplace<std::string>(ColumnText(row, column));
    } else {
        return false;
    }
    return true;
}

std::string_view StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER: return "INTEGER";
        case SQLITE_FLOAT: return "REAL";
        case SQLITE_TEXT: return "TEXT";
        case SQLITE_BLOB: return "BLOB";
        default: return "NULL";
    }
}

// A URI that opens the file as it is on disk: read only, no locks, and no
// journal replayed into it, so that its bytes stay as they are.
std::string ImmutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Reads rows of the settings table in rowid order (`descending` from the
// end) past damaged pages: where a step fails, the scan starts again further
// on, by leaps that double, so a damaged stretch costs the rows on it and a
// few beside it, and a file that reads nowhere costs a few dozen failed steps.
void SalvageScan(sqlite3* db, bool descending, SettingValues& salvaged) {
    constexpr int kMaxRestarts = 64;  // leaps that double cover every rowid
    const Statement rows = Prepare(db, descending ? "SELECT rowid, key, type, value FROM settings WHERE rowid <= ?1 ORDER BY rowid DESC"
                                                  : "SELECT rowid, key, type, value FROM settings WHERE rowid >= ?1 ORDER BY rowid");
    sqlite3_int64 from = descending ? std::numeric_limits<sqlite3_int64>::max() : std::numeric_limits<sqlite3_int64>::min();
    sqlite3_int64 leap = 1;
    for (int restarts = 0; restarts <= kMaxRestarts; ++restarts) {
        sqlite3_reset(rows.get());
        sqlite3_bind_int64(rows.get(), 1, from);
        try {
            while (Step(db, rows.get())) {
                const sqlite3_int64 rowid = sqlite3_column_int64(rows.get(), 0);
                SettingValue value;
                // Columns shifted by one: the rowid comes first.
                if (ReadValue(rows.get(), ColumnText(rows.get(), 2), value, 3)) {
                    salvaged.insert_or_assign(ColumnText(rows.get(), 1), std::move(value));
                }
                if (rowid == (descending ? std::numeric_limits<sqlite3_int64>::min() : std::numeric_limits<sqlite3_int64>::max())) return;
                from = descending ? rowid - 1 : rowid + 1;
                leap = 1;
            }
            return;
        } catch (const SqliteFailure&) {
            // The distance to the end of the rowids, in unsigned arithmetic: it
            // can exceed the signed range.
            const std::uint64_t position = static_cast<std::uint64_t>(from);
            const std::uint64_t room =
                descending ? position - static_cast<std::uint64_t>(std::numeric_limits<sqlite3_int64>::min())
                           : static_cast<std::uint64_t>(std::numeric_limits<sqlite3_int64>::max()) - position;
            if (room <= static_cast<std::uint64_t>(leap)) return;
            from = descending ? from - leap : from + leap;
            leap = leap > std::numeric_limits<sqlite3_int64>::max() / 2 ? leap : leap * 2;
        }
    }
}

// Every row that can still be read from a file that is not usable as it is.
// Leaves the file untouched; nothing when it cannot be opened at all.
SettingValues Salvage(const std::filesystem::path& path) {
    SettingValues salvaged;
    try {
        sqlite3* raw = nullptr;
        const int result = sqlite3_open_v2(ImmutableUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const DatabaseHandle db(raw);
        Check(db.get(), result);
        SalvageScan(db.get(), false, salvaged);
        SalvageScan(db.get(), true, salvaged);
    } catch (const std::exception&) {
        // What was read so far is all there is.
    }
    return salvaged;
}

void ReadRows(sqlite3* db, const std::filesystem::path& path, SettingValues& values) {
    const Statement rows = Prepare(db, "SELECT key, type, value FROM settings");
    while (Step(db, rows.get())) {
        const std::string key = ColumnText(rows.get(), 0);
        const std::string type = ColumnText(rows.get(), 1);
        if (SettingValue value; ReadValue(rows.get(), type, value)) {
            values.insert_or_assign(key, std::move(value));
        } else {
            // Someone else's row: leave it in the file untouched.
            Log::Warning(fmt::format("Settings store: ignoring the row \"{}\" of \"{}\": type '{}' with a {} value", key,
                                     path.string(), type, StorageName(sqlite3_column_type(rows.get(), 2))));
        }
    }
}

// Binds the value to parameter `index` and returns its type name.
std::string_view BindValue(sqlite3_stmt* statement, int index, const SettingValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, index, *integer);
        return "int";
    }
    if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, index, static_cast<double>(*real));
        return "float";
    }
    BindText(statement, index, std::get<std::string>(value));
    return "string";
}

void Upsert(sqlite3* db, sqlite3_stmt* upsert, const std::string& key, const SettingValue& value) {
    BindText(upsert, 1, key);
    BindText(upsert, 2, BindValue(upsert, 3, value));
    Step(db, upsert);
    sqlite3_reset(upsert);
}

void InsertRejected(sqlite3* db, const std::vector<RejectedValue>& rejected) {
    if (rejected.empty()) return;
    const Statement insert = Prepare(db, "INSERT INTO rejected(key, value, reason, time) VALUES(?1, ?2, ?3, ?4)");
    for (const RejectedValue& entry : rejected) {
        BindText(insert.get(), 1, entry.key);
        static_cast<void>(BindValue(insert.get(), 2, entry.value));
        BindText(insert.get(), 3, entry.reason);
        BindText(insert.get(), 4, entry.time);
        Step(db, insert.get());
        sqlite3_reset(insert.get());
    }
}

// `keys` nullptr: every one of `values`.
void WriteRows(sqlite3* db, const SettingValues& values, const SettingKeys* keys, bool deleteAllFirst,
               const std::vector<RejectedValue>& rejected) {
    Execute(db, "BEGIN IMMEDIATE");
    try {
        InsertRejected(db, rejected);
        if (deleteAllFirst) Execute(db, "DELETE FROM settings");
        const Statement upsert = Prepare(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
        if (keys == nullptr) {
            for (const auto& [key, value] : values) Upsert(db, upsert.get(), key, value);
        } else {
            const Statement remove = Prepare(db, "DELETE FROM settings WHERE key = ?1");
            for (const std::string& key : *keys) {
                if (const auto found = values.find(key); found != values.end()) {
                    Upsert(db, upsert.get(), key, found->second);
                } else {
                    BindText(remove.get(), 1, key);
                    Step(db, remove.get());
                    sqlite3_reset(remove.get());
                }
            }
        }
        Execute(db, "COMMIT");
    } catch (const SqliteFailure&) {
        // SQLite may have rolled back already; then this fails harmlessly.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Renames the file and the journal files SQLite may keep beside it, so that
// a stale journal can neither be replayed into the new file nor lost from the
// old one. Nothing when there is no file. Throws std::filesystem::filesystem_error.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return std::nullopt;
    const std::string base = path.string() + ".corrupt-" + fmt::format("{:%Y%m%dT%H%M%SZ}", UtcNow());
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = fmt::format("{}-{}", base, n);
    std::filesystem::rename(path, aside);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path companion = path.string() + suffix;
        if (std::filesystem::exists(companion)) std::filesystem::rename(companion, aside.string() + suffix);
    }
    return aside;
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

SettingsFile::SettingsFile(std::filesystem::path path, DatabaseHandle db) : m_path(std::move(path)), m_db(std::move(db)) {}

SettingsFile::~SettingsFile() = default;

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
        ReadRows(db.get(), path, values);
        return std::make_unique<SettingsFile>(path, std::move(db));
    };
    try {
        return openAndRead();
    } catch (const SqliteFailure& failure) {
        values.clear();
        if (!failure.FileUnreadable() && !ReadOnlyByItsOwnHeader(failure, path)) {
            ReportInMemory(path, failure.what());
            return nullptr;
        }
        try {
            // One bad page then costs only the rows on it.
            SettingValues salvaged = Salvage(path);
            const auto aside = SetAside(path);
            if (aside) ReportSetAside(path, failure.what(), *aside);
            std::unique_ptr<SettingsFile> file = openAndRead();
            if (!salvaged.empty()) {
                values.merge(salvaged);
                file->m_writeEverything = true;
                if (file->Write(values, {}, false, {}) && aside) ReportSalvaged(*aside, values.size());
            }
            return file;
        } catch (const std::exception& again) {
            values.clear();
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
        // left to trust, so the fresh file receives every value, not only the
        // changes, and keeps receiving them until one write succeeds.
        m_db.reset();
        m_writeEverything = true;
        try {
            if (const auto aside = SetAside(m_path)) ReportSetAside(m_path, failure.what(), *aside);
            WriteOnce(values, changedKeys, deleteAllFirst, rejected);
            return true;
        } catch (const std::exception& again) {
            return reportFailure(again.what());
        }
    }
}

void SettingsFile::WriteOnce(const SettingValues& values, const SettingKeys& changedKeys, bool deleteAllFirst,
                             const std::vector<RejectedValue>& rejected) {
    if (!m_db) m_db = Connect(m_path);
    WriteRows(m_db.get(), values, m_writeEverything ? nullptr : &changedKeys, deleteAllFirst || m_writeEverything,
              rejected);
    m_writeEverything = false;
}

std::tm UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc;
}

}  // namespace Engine::detail
