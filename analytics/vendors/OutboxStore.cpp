#include "analytics/vendors/OutboxStore.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <stdexcept>

namespace QModules::Analytics::Vendors {

namespace {

using Engine::LogLevel;

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// The file is not a usable outbox: it is salvaged, not reported as an error.
class Damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(sqlite3* db, int code) {
    const std::string message = std::string("outbox: ") + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    const int primary = code & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw Damaged(message);
    throw std::runtime_error(message);
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (const int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); code != SQLITE_OK) Fail(db, code);
    return Statement(statement);
}

// True for a row, false at the end.
bool Step(sqlite3* db, sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    Fail(db, code);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.empty()) {
        sqlite3_bind_null(statement, index);
    } else {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                           : std::string_view();
}

std::string UtcNowText() { return fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::time(nullptr))); }

// Runs `sql` (one statement with ?1 an id) for each of `ids`; the rows it
// changed.
std::size_t ForEachId(sqlite3* db, const char* sql, const std::vector<std::int64_t>& ids) {
    const Statement statement = Prepare(db, sql);
    std::size_t changed = 0;
    for (const std::int64_t id : ids) {
        sqlite3_bind_int64(statement.get(), 1, id);
        Step(db, statement.get());
        changed += static_cast<std::size_t>(sqlite3_changes(db));
        sqlite3_reset(statement.get());
    }
    return changed;
}

struct Salvaged {
    std::string record;
    std::string key;
};

// Every row of a damaged outbox that still reads, oldest first: where a step
// fails the scan starts again further on, by leaps that double, so that a
// damaged stretch costs the rows on it and a few beside it.
std::vector<Salvaged> ReadWhatCan(const std::filesystem::path& file) {
    std::vector<Salvaged> rows;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK) return rows;
    Statement select;
    for (const char* sql : {"SELECT id, record, key FROM outbox WHERE id >= ?1 ORDER BY id",
                            "SELECT id, record, NULL FROM outbox WHERE id >= ?1 ORDER BY id"}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql, -1, &statement, nullptr) == SQLITE_OK) {
            select.reset(statement);
            break;
        }
    }
    if (!select) return rows;
    constexpr int kMaxRestarts = 64;
    sqlite3_int64 from = 0;
    sqlite3_int64 leap = 1;
    for (int restarts = 0; restarts <= kMaxRestarts; ++restarts) {
        sqlite3_reset(select.get());
        sqlite3_bind_int64(select.get(), 1, from);
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
            if (sqlite3_column_type(select.get(), 1) == SQLITE_TEXT) {
                rows.push_back({std::string(ColumnText(select.get(), 1)), std::string(ColumnText(select.get(), 2))});
            }
            from = sqlite3_column_int64(select.get(), 0) + 1;
            leap = 1;
        }
        if (code == SQLITE_DONE) break;
        if (from > std::numeric_limits<sqlite3_int64>::max() - leap) break;
        from += leap;
        leap = leap > std::numeric_limits<sqlite3_int64>::max() / 2 ? leap : leap * 2;
    }
    return rows;
}

// Renames the file and the journal files beside it; where it went.
std::filesystem::path SetFileAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcNowText();
    std::filesystem::path aside = base;
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = fmt::format("{}-{}", base, n);
    std::filesystem::rename(file, aside);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companion = file.string() + suffix;
        std::error_code error;
        if (std::filesystem::exists(companion, error)) std::filesystem::rename(companion, aside.string() + suffix, error);
    }
    return aside;
}

}  // namespace

// sqlite3_close refuses a connection that still has unfinalized statements. The methods hold
// theirs in local Statement objects, which are gone before this runs.
void OutboxStore::Close::operator()(sqlite3* db) const { sqlite3_close(db); }

OutboxStore::OutboxStore(const std::filesystem::path& file, std::size_t capacity, const ClientLog& log)
    : m_capacity(capacity) {
    if (file.empty()) {
        OpenAndCheck(":memory:");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    try {
        OpenAndCheck(file.string());
    } catch (const Damaged& damaged) {
        m_db.reset();
        Salvage(file, damaged.what(), log);
    }
}

OutboxStore::~OutboxStore() = default;

void OutboxStore::OpenAndCheck(const std::string& name) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_db.reset(db);
    if (opened != SQLITE_OK) {
        throw std::runtime_error("outbox " + name + " cannot be opened: " + (db ? sqlite3_errmsg(db) : "no memory"));
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with NORMAL sync: a committed batch survives the process being
    // killed, and a commit costs no fsync.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=NORMAL");
    {
        const Statement check = Prepare(db, "PRAGMA quick_check");
        if (Step(db, check.get()) && ColumnText(check.get(), 0) != "ok") {
            throw Damaged("outbox: " + std::string(ColumnText(check.get(), 0)));
        }
    }
    Execute("CREATE TABLE IF NOT EXISTS outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL)");
    bool hasKey = false;
    {
        const Statement columns = Prepare(db, "SELECT 1 FROM pragma_table_info('outbox') WHERE name = 'key'");
        hasKey = Step(db, columns.get());
    }
    if (!hasKey) {
        // The layout before keys: its records simply have none.
        Execute("ALTER TABLE outbox ADD COLUMN key TEXT");
        Execute("ALTER TABLE outbox ADD COLUMN attempted INTEGER NOT NULL DEFAULT 0");
    }
    Execute("CREATE UNIQUE INDEX IF NOT EXISTS outbox_by_key ON outbox(key)");
    Execute("CREATE TABLE IF NOT EXISTS done(key TEXT PRIMARY KEY, id INTEGER NOT NULL)");
    Execute("CREATE INDEX IF NOT EXISTS done_by_id ON done(id)");
    Execute("CREATE TABLE IF NOT EXISTS set_aside(record TEXT, reason TEXT, time TEXT)");
    m_count = CountRows();
}

void OutboxStore::Salvage(const std::filesystem::path& file, const std::string& problem, const ClientLog& log) {
    const std::vector<Salvaged> rows = ReadWhatCan(file);
    const std::filesystem::path aside = SetFileAside(file);
    OpenAndCheck(file.string());
    Transaction([&] {
        const Statement insert = Prepare(m_db.get(), "INSERT OR IGNORE INTO outbox(record, key) VALUES (?1, ?2)");
        for (const Salvaged& row : rows) {
            BindText(insert.get(), 1, row.record);
            BindText(insert.get(), 2, row.key);
            Step(m_db.get(), insert.get());
            sqlite3_reset(insert.get());
        }
    });
    m_count = CountRows();
    log.Write(LogLevel::Warning, fmt::format("the outbox {} was damaged ({}): {} readable records were copied into a new "
                                             "one, and the damaged file was kept as {}",
                                             file.string(), problem, m_count, aside.filename().string()));
}

void OutboxStore::Execute(const char* sql) const {
    char* error = nullptr;
    const int code = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        sqlite3_free(error);
        Fail(m_db.get(), code);
    }
}

std::size_t OutboxStore::CountRows() const {
    const Statement count = Prepare(m_db.get(), "SELECT COUNT(*) FROM outbox");
    return Step(m_db.get(), count.get()) ? static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0)) : 0;
}

void OutboxStore::Transaction(const std::function<void()>& change) {
    Execute("BEGIN IMMEDIATE");
    try {
        change();
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

OutboxStore::Appended OutboxStore::Append(const std::vector<Incoming>& records) {
    Appended appended;
    if (records.empty()) return appended;
    std::size_t stored = 0;
    Transaction([&] {
        const Statement insert = Prepare(m_db.get(),
                                         "INSERT OR IGNORE INTO outbox(record, key) SELECT ?1, ?2 "
                                         "WHERE ?2 IS NULL OR NOT EXISTS (SELECT 1 FROM done WHERE key = ?2)");
        for (const Incoming& incoming : records) {
            BindText(insert.get(), 1, incoming.record);
            BindText(insert.get(), 2, incoming.key);
            Step(m_db.get(), insert.get());
            stored += static_cast<std::size_t>(sqlite3_changes(m_db.get()));
            sqlite3_reset(insert.get());
        }
        const std::size_t total = m_count + stored;
        if (total > m_capacity) {
            appended.dropped = total - m_capacity;
            const Statement trim =
                Prepare(m_db.get(), "DELETE FROM outbox WHERE id IN (SELECT id FROM outbox ORDER BY id LIMIT ?)");
            sqlite3_bind_int64(trim.get(), 1, static_cast<sqlite3_int64>(appended.dropped));
            Step(m_db.get(), trim.get());
        }
    });
    appended.known = records.size() - stored;
    m_count = m_count + stored - appended.dropped;
    return appended;
}

void OutboxStore::VisitOldest(const std::function<bool(std::int64_t id, std::string_view record)>& visit) const {
    const Statement select = Prepare(m_db.get(), "SELECT id, record FROM outbox ORDER BY id");
    while (Step(m_db.get(), select.get())) {
        if (!visit(sqlite3_column_int64(select.get(), 0), ColumnText(select.get(), 1))) return;
    }
}

void OutboxStore::Remove(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    std::size_t removed = 0;
    Transaction([&] {
        ForEachId(m_db.get(), "INSERT OR REPLACE INTO done(key, id) SELECT key, id FROM outbox WHERE id = ?1 AND key IS NOT NULL",
                  ids);
        removed = ForEachId(m_db.get(), "DELETE FROM outbox WHERE id = ?1", ids);
        const Statement trim = Prepare(m_db.get(),
                                       "DELETE FROM done WHERE id < (SELECT id FROM done ORDER BY id DESC LIMIT 1 OFFSET ?1)");
        sqlite3_bind_int64(trim.get(), 1, static_cast<sqlite3_int64>(kDoneKeysKept - 1));
        Step(m_db.get(), trim.get());
    });
    m_count -= removed;
}

void OutboxStore::SetAside(const std::vector<std::int64_t>& ids, std::string_view reason) {
    if (ids.empty()) return;
    std::size_t removed = 0;
    Transaction([&] {
        const Statement keep = Prepare(m_db.get(), "INSERT INTO set_aside(record, reason, time) SELECT record, ?2, ?3 FROM outbox WHERE id = ?1");
        BindText(keep.get(), 2, reason);
        BindText(keep.get(), 3, UtcNowText());
        for (const std::int64_t id : ids) {
            sqlite3_bind_int64(keep.get(), 1, id);
            Step(m_db.get(), keep.get());
            sqlite3_reset(keep.get());
        }
        removed = ForEachId(m_db.get(), "DELETE FROM outbox WHERE id = ?1", ids);
    });
    m_count -= removed;
}

void OutboxStore::MarkAttempted(const std::vector<std::int64_t>& ids, bool attempted) {
    if (ids.empty()) return;
    Transaction([&] {
        ForEachId(m_db.get(), attempted ? "UPDATE outbox SET attempted = 1 WHERE id = ?1" : "UPDATE outbox SET attempted = 0 WHERE id = ?1",
                  ids);
    });
}

std::vector<OutboxStore::Row> OutboxStore::Attempted() const {
    const Statement select = Prepare(m_db.get(), "SELECT id, record FROM outbox WHERE attempted = 1 ORDER BY id");
    std::vector<Row> rows;
    while (Step(m_db.get(), select.get())) {
        rows.push_back({sqlite3_column_int64(select.get(), 0), std::string(ColumnText(select.get(), 1))});
    }
    return rows;
}

}  // namespace QModules::Analytics::Vendors
