#include "engine/storage/SettingsTables.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Sqlite.h"

namespace Engine::detail {

namespace {

// SQLite keeps the text of the statement that made a table (without its IF
// NOT EXISTS), so any other text than this is another layout.
constexpr const char* kRejectedTable = "CREATE TABLE rejected(key TEXT, value, reason TEXT, time TEXT)";
constexpr const char* kRejectedTableIfMissing = "CREATE TABLE IF NOT EXISTS rejected(key TEXT, value, reason TEXT, time TEXT)";

void CheckSettingsTable(sqlite3* db) {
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
}

// The rejected table's statement when it is not ours alone: another text,
// or indexes or triggers of its own that could refuse an insert. Empty when
// it is ours.
std::string ForeignRejectedLayout(sqlite3* db) {
    const Statement entries = Prepare(db, "SELECT type, sql FROM sqlite_schema WHERE tbl_name = 'rejected' COLLATE NOCASE");
    std::string table;
    bool foreign = false;
    while (Step(db, entries.get())) {
        const std::string sql = ColumnText(entries.get(), 1);
        if (ColumnText(entries.get(), 0) == "table") {
            table = sql;
            foreign = foreign || sql != kRejectedTable;
        } else {
            foreign = true;
        }
    }
    return foreign ? table : std::string();
}

void RenameForeignRejectedTable(sqlite3* db, const std::filesystem::path& path, const std::string& layout) {
    const std::string base = fmt::format("rejected-foreign-{:%Y%m%dT%H%M%SZ}", UtcNow());
    std::string name = base;
    const Statement exists = Prepare(db, "SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    for (int n = 2;; ++n) {
        BindText(exists.get(), 1, name);
        const bool taken = Step(db, exists.get());
        sqlite3_reset(exists.get());
        if (!taken) break;
        name = fmt::format("{}-{}", base, n);
    }
    // The old rename leaves the table's triggers and the views that name it
    // alone, so no stranger's schema can stop it.
    Execute(db, "PRAGMA legacy_alter_table=ON");
    Execute(db, "BEGIN IMMEDIATE");
    try {
        Execute(db, fmt::format("ALTER TABLE rejected RENAME TO \"{}\"", name).c_str());
        Execute(db, kRejectedTable);
        Execute(db, "COMMIT");
    } catch (const SqliteFailure&) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    Execute(db, "PRAGMA legacy_alter_table=OFF");
    Log::Warning(fmt::format("Settings store: the table \"rejected\" of \"{}\" has another layout ({}); it was renamed "
                             "\"{}\" and a new one was started",
                             path.string(), layout, name));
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

void BindStored(sqlite3_stmt* statement, int index, const StoredValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(statement, index, *text);
    } else if (const auto* blob = std::get_if<Blob>(&value)) {
        sqlite3_bind_blob64(statement, index, blob->bytes.data(), blob->bytes.size(), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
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
        BindStored(insert.get(), 2, entry.value);
        BindText(insert.get(), 3, entry.reason);
        BindText(insert.get(), 4, entry.time);
        Step(db, insert.get());
        sqlite3_reset(insert.get());
    }
}

}  // namespace

StoredValue ToStored(const SettingValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) return std::int64_t{*integer};
    if (const auto* real = std::get_if<float>(&value)) {
        if (std::isnan(*real)) return std::monostate{};
        return double{*real};
    }
    return std::get<std::string>(value);
}

std::tm UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc;
}

std::string RejectionTime() { return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", UtcNow()); }

std::string RejectionNotice(std::string_view key, std::string_view reason) {
    return fmt::format("the stored value \"{}\" cannot be used ({}); it starts afresh, and the old value is kept in the "
                       "table \"rejected\"",
                       key, reason);
}

void ReportRejected(std::string_view key, std::string_view reason) {
    Log::Warning("Settings store: " + RejectionNotice(key, reason));
}

void EnsureTables(sqlite3* db, const std::filesystem::path& path) {
    Execute(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)");
    CheckSettingsTable(db);
    // Only in a file known to be ours.
    Execute(db, kRejectedTableIfMissing);
    if (const std::string layout = ForeignRejectedLayout(db); !layout.empty()) RenameForeignRejectedTable(db, path, layout);
}

std::optional<SettingValue> ReadValue(sqlite3_stmt* row, std::string_view type, int column) {
    const int storage = sqlite3_column_type(row, column);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 integer = sqlite3_column_int64(row, column);
        if (!std::in_range<std::int32_t>(integer)) return std::nullopt;
        return static_cast<std::int32_t>(integer);
    }
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        // Another writer may have stored a whole number as INTEGER, or a
        // double that no float can hold.
        const double real = sqlite3_column_double(row, column);
        if (std::isfinite(real) && std::abs(real) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(real);
    }
    if (type == "float" && storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (type == "string" && storage == SQLITE_TEXT) return ColumnText(row, column);
    return std::nullopt;
}

std::string MismatchReason(sqlite3_stmt* row, std::string_view type, int column) {
    const int storage = sqlite3_column_type(row, column);
    if (type == "int" && storage == SQLITE_INTEGER) return "type 'int' with an INTEGER beyond 32 bits";
    if (type == "float" && storage == SQLITE_FLOAT) return "type 'float' with a REAL beyond a float's range";
    return fmt::format("type '{}' with {} {} value", type, storage == SQLITE_INTEGER ? "an" : "a", StorageName(storage));
}

StoredValue ReadStored(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(row, column)};
        case SQLITE_FLOAT: return sqlite3_column_double(row, column);
        case SQLITE_TEXT: return ColumnText(row, column);
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
            return Blob{bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))};
        }
        default: return std::monostate{};
    }
}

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

}  // namespace Engine::detail
