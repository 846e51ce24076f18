#pragma once
// OutboxStore: the records a vendor client has been handed and the server
// has not yet accepted, in a SQLite file of their own
// (<data dir>/analytics/<service>-outbox.db, WAL journal), so that a quit, a
// crash, a kill or a week offline loses none of them.
//
// Layout: outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT, key
// TEXT UNIQUE, attempted INTEGER), oldest first by id; done(key, id): the
// keys of the last kDoneKeysKept records delivered or dropped; set_aside
// (record, reason, time): records that could not be used. Records are
// stored as the client made them; secrets (keys, tokens) are added only when
// a request is built and never stored.
//
// A record may carry a key (an event's insert_id). A record whose key the
// outbox holds, or has delivered lately, is not stored again: an event
// handed over twice (a queue replayed after a kill) is sent once.
//
// The file is checked when it opens. A damaged one is set aside as
// "<file>.corrupt-<UTC time>" once every record that can still be read has
// been copied into a new one, with one warning; a file of the older layout
// (no key, no attempted) is brought up to date.
//
// Bounded: Append drops the oldest records beyond `capacity`.
// Not thread-safe: one thread at a time uses a store.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/vendors/ClientLog.h"

struct sqlite3;

namespace QModules::Analytics::Vendors {

class OutboxStore {
public:
    static constexpr std::size_t kDoneKeysKept = 10000;

    struct Incoming {
        std::string record;
        std::string key;  // empty: none
    };
    struct Appended {
        std::size_t known = 0;    // not stored: their key was there or delivered lately
        std::size_t dropped = 0;  // the oldest, dropped to stay within the capacity
    };
    struct Row {
        std::int64_t id = 0;
        std::string record;
    };

    // `file` empty: in memory only. std::runtime_error when the file cannot
    // be opened or made (the message names it). The warning about a damaged
    // file goes to `log`.
    OutboxStore(const std::filesystem::path& file, std::size_t capacity, const ClientLog& log);
    ~OutboxStore();
    OutboxStore(const OutboxStore&) = delete;
    OutboxStore& operator=(const OutboxStore&) = delete;

    // In one transaction.
    Appended Append(const std::vector<Incoming>& records);
    // The oldest records in order, until `visit` returns false or none is
    // left. The text is valid during the call only.
    void VisitOldest(const std::function<bool(std::int64_t id, std::string_view record)>& visit) const;
    // Records done with: delivered, or dropped for good. In one transaction.
    void Remove(const std::vector<std::int64_t>& ids);
    // Moves records that cannot be used to the set_aside table.
    void SetAside(const std::vector<std::int64_t>& ids, std::string_view reason);
    // Marks records whose request may reach the server, or clears the mark.
    void MarkAttempted(const std::vector<std::int64_t>& ids, bool attempted);
    // The marked records: a run ended during their request.
    [[nodiscard]] std::vector<Row> Attempted() const;
    [[nodiscard]] std::size_t Count() const { return m_count; }

private:
    void OpenAndCheck(const std::string& name);
    void Salvage(const std::filesystem::path& file, const std::string& problem, const ClientLog& log);
    void Execute(const char* sql) const;
    [[nodiscard]] std::size_t CountRows() const;
    // Runs `change` in one IMMEDIATE transaction, rolled back when it throws.
    void Transaction(const std::function<void()>& change);

    struct Close {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Close> m_db;
    std::size_t m_capacity;
    std::size_t m_count = 0;
};

}  // namespace QModules::Analytics::Vendors
