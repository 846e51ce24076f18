#include "engine/storage/Sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Engine::detail {

namespace {

// Long enough for a tool's write transaction, short enough not to freeze a
// quitting game for good.
constexpr int kBusyTimeoutMs = 5000;

void Sync(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) throw std::filesystem::filesystem_error("cannot open", path, std::error_code(errno, std::generic_category()));
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) throw std::filesystem::filesystem_error("cannot sync", path, std::error_code(error, std::generic_category()));
}

}  // namespace

void CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

bool SqliteFailure::FileCorrupt() const {
    const int primary = m_code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool SqliteFailure::FileUnreadable() const {
    const int primary = m_code & 0xff;
    return FileCorrupt() || primary == SQLITE_IOERR || primary == SQLITE_ERROR || primary == SQLITE_NOMEM;
}

bool SqliteFailure::ReadOnly() const { return (m_code & 0xff) == SQLITE_READONLY; }

void Check(sqlite3* db, int result) {
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return;
    throw SqliteFailure(result, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result));
}

DatabaseHandle OpenDatabase(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DatabaseHandle db(raw);  // SQLite hands out a handle even when opening failed
    Check(db.get(), result);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return db;
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr));
    return Statement(raw);
}

void Execute(sqlite3* db, const char* sql) { Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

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

void SyncFile(const std::filesystem::path& path) { Sync(path, O_RDONLY); }

void SyncDirectory(const std::filesystem::path& dir) { Sync(dir, O_RDONLY | O_DIRECTORY); }

}  // namespace Engine::detail
