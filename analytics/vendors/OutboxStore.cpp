/*
 * Keeps text records in a SQLite table that works as a queue ordered by id. The constructor opens
 * or creates the database and counts what an earlier run left; Append adds at the young end and
 * trims the old end. A reader takes rows with Oldest and passes their ids to Remove, so reading
 * alone takes nothing out. Append and Remove each run in one transaction and throw
 * std::runtime_error on failure; m_count mirrors the table, so Count() needs no query.
 */
#include "analytics/vendors/OutboxStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace QModules::Analytics::Vendors {

namespace {

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("outbox: ") + sqlite3_errmsg(db));
    }
    return Statement(statement);
}

}  // namespace

// sqlite3_close refuses a connection that still has unfinalized statements. The methods hold
// theirs in local Statement objects, which are gone before this runs.
void OutboxStore::Close::operator()(sqlite3* db) const { sqlite3_close(db); }

OutboxStore::OutboxStore(const std::filesystem::path& file, std::size_t capacity) : m_capacity(capacity) {
    std::string name = ":memory:";
    if (!file.empty()) {
        std::error_code error;
        // The error is ignored here: if the directory is really missing, the open below fails and
        // its message names the file.
        std::filesystem::create_directories(file.parent_path(), error);
        name = file.string();
    }
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is tested, because SQLite usually returns a handle even when opening
    // fails, and the throw below must still close it.
    m_db.reset(db);
    if (opened != SQLITE_OK) {
        throw std::runtime_error("outbox " + name + " cannot be opened: " + (db ? sqlite3_errmsg(db) : "no memory"));
    }
    // Waits up to 2000 ms for another connection's lock instead of failing at once. Set first, so
    // that it covers the statements below too.
    sqlite3_busy_timeout(db, 2000);
    // WAL with NORMAL sync: a committed batch survives the process being
    // killed, and a commit costs no fsync.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    // AUTOINCREMENT never reuses an id, so id order stays age order and an id from Oldest cannot
    // come to mean a later record.
    Execute("CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL)");
    m_count = CountRows();
}

OutboxStore::~OutboxStore() = default;

void OutboxStore::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("outbox: " + message);
    }
}

std::size_t OutboxStore::CountRows() const {
    const Statement count = Prepare(m_db.get(), "SELECT COUNT(*) FROM outbox");
    return sqlite3_step(count.get()) == SQLITE_ROW ? static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0))
                                                   : 0;
}

std::size_t OutboxStore::Append(const std::vector<std::string>& records) {
    if (records.empty()) return 0;
    // IMMEDIATE takes the write lock now, so a busy database fails before any insert. Outside the
    // try block, since there is nothing to roll back yet.
    Execute("BEGIN IMMEDIATE");
    try {
        const Statement insert = Prepare(m_db.get(), "INSERT INTO outbox(record) VALUES (?)");
        for (const std::string& record : records) {
            // SQLITE_STATIC makes no copy; the record outlives the step that reads it.
            sqlite3_bind_text(insert.get(), 1, record.data(), static_cast<int>(record.size()), SQLITE_STATIC);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db.get()));
            sqlite3_reset(insert.get());
        }
        std::size_t dropped = 0;
        const std::size_t total = m_count + records.size();
        // With capacity 100, 98 stored and 5 new, total is 103 and the 3 lowest ids go. A batch
        // larger than the capacity loses its own first records in the same way.
        if (total > m_capacity) {
            dropped = total - m_capacity;
            const Statement trim =
                Prepare(m_db.get(), "DELETE FROM outbox WHERE id IN (SELECT id FROM outbox ORDER BY id LIMIT ?)");
            sqlite3_bind_int64(trim.get(), 1, static_cast<sqlite3_int64>(dropped));
            if (sqlite3_step(trim.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db.get()));
        }
        Execute("COMMIT");
        m_count = total - dropped;
        return dropped;
    } catch (...) {
        // Not through Execute, whose exception would replace the original error. m_count still
        // holds the value from before the batch.
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<OutboxStore::Row> OutboxStore::Oldest(std::size_t limit) const {
    const Statement select = Prepare(m_db.get(), "SELECT id, record FROM outbox ORDER BY id LIMIT ?");
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(limit));
    std::vector<Row> rows;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        // Text is fetched before its byte count, so the count belongs to the UTF-8 form. The
        // pointer lasts only until the next step, hence the copy.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        rows.push_back({sqlite3_column_int64(select.get(), 0),
                        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1)))});
    }
    return rows;
}

void OutboxStore::Remove(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    Execute("BEGIN IMMEDIATE");
    try {
        const Statement remove = Prepare(m_db.get(), "DELETE FROM outbox WHERE id = ?");
        for (const std::int64_t id : ids) {
            sqlite3_bind_int64(remove.get(), 1, id);
            if (sqlite3_step(remove.get()) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(m_db.get()));
            sqlite3_reset(remove.get());
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Counted afresh, because an unknown or repeated id deletes nothing and still ends in
    // SQLITE_DONE.
    m_count = CountRows();
}

}  // namespace QModules::Analytics::Vendors
