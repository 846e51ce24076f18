#pragma once
// The few SQLite calls the pieces of the settings store share. Every failure
// becomes an SqliteFailure that keeps SQLite's result code, so that callers
// can tell a damaged file from a busy or read-only one.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::detail {

struct CloseDatabase {
    void operator()(sqlite3* db) const;
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}

    // Damaged, or not a settings database at all.
    [[nodiscard]] bool FileCorrupt() const;
    // When opening, a file that cannot even be read counts as damaged as
    // well; a lock held too long, a missing permission or a full disk are no
    // fault of the file. A plain SQL error while opening comes from the file
    // too: the statements are fixed, so it is a schema SQLite cannot use
    // ("unsupported file format"). So is "out of memory" for a file this
    // small: damaged sizes in its pages make SQLite ask for absurd amounts.
    [[nodiscard]] bool FileUnreadable() const;
    [[nodiscard]] bool ReadOnly() const;

private:
    int m_code;
};

// Throws SqliteFailure unless `result` is OK, ROW or DONE.
void Check(sqlite3* db, int result);

// Opens `path` (a file name, or a URI when `flags` says so) with extended
// result codes and a busy time-out long enough for another process's write.
[[nodiscard]] DatabaseHandle OpenDatabase(const std::string& path, int flags);

[[nodiscard]] Statement Prepare(sqlite3* db, std::string_view sql);
void Execute(sqlite3* db, const char* sql);
// True while rows come; false when done.
bool Step(sqlite3* db, sqlite3_stmt* statement);
// The column as text; empty for NULL. Keeps embedded NULs.
[[nodiscard]] std::string ColumnText(sqlite3_stmt* row, int column);
void BindText(sqlite3_stmt* statement, int index, std::string_view text);

// Writes the file's data to the disk before returning (fsync), so that a
// rename that follows cannot reach the disk first. Throws
// std::filesystem::filesystem_error.
void SyncFile(const std::filesystem::path& path);
// The same for the directory's entries: renames and links in it.
void SyncDirectory(const std::filesystem::path& dir);

}  // namespace Engine::detail
