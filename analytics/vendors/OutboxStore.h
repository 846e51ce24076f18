#pragma once
// OutboxStore: the records a vendor client has been handed and the server
// has not yet accepted, in a SQLite file of their own
// (<data dir>/analytics/<service>-outbox.db, WAL journal), so that a quit, a
// crash, a kill or a week offline loses none of them.
//
// Layout: outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT), oldest
// first by id. Records are stored as the client made them; secrets (keys,
// tokens) are added only when a request is built and never stored.
//
// Bounded: Append drops the oldest records beyond `capacity`.
// Not thread-safe: one thread opens and uses a store.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace QModules::Analytics::Vendors {

class OutboxStore {
public:
    struct Row {
        std::int64_t id = 0;
        std::string record;
    };

    // `file` empty: in memory only. std::runtime_error when the file cannot
    // be opened or made (the message names it).
    OutboxStore(const std::filesystem::path& file, std::size_t capacity);
    ~OutboxStore();
    OutboxStore(const OutboxStore&) = delete;
    OutboxStore& operator=(const OutboxStore&) = delete;

    // Appends in one transaction; returns how many of the oldest records
    // were dropped to stay within the capacity.
    std::size_t Append(const std::vector<std::string>& records);
    // Up to `limit` of the oldest records.
    [[nodiscard]] std::vector<Row> Oldest(std::size_t limit) const;
    // In one transaction.
    void Remove(const std::vector<std::int64_t>& ids);
    [[nodiscard]] std::size_t Count() const { return m_count; }

private:
    void Execute(const char* sql) const;
    [[nodiscard]] std::size_t CountRows() const;

    struct Close {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Close> m_db;
    std::size_t m_capacity;
    std::size_t m_count = 0;
};

}  // namespace QModules::Analytics::Vendors
