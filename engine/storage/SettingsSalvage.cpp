#include "engine/storage/SettingsSalvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include <fmt/format.h>

#include "engine/storage/Sqlite.h"

namespace Engine::detail {

namespace {

namespace fs = std::filesystem;

// A copy of the settings file and of its write-ahead log, beside it;
// removed with the object.
class ScratchCopy {
public:
    explicit ScratchCopy(const fs::path& path) : m_path(path.string() + ".salvage-copy") {
        Remove();
        fs::copy_file(path, m_path);
        if (const fs::path log = path.string() + "-wal"; fs::exists(log)) fs::copy_file(log, m_path.string() + "-wal");
    }
    ~ScratchCopy() { Remove(); }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    [[nodiscard]] const fs::path& path() const { return m_path; }

private:
    void Remove() const noexcept {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(m_path.string() + suffix, ignored);
    }

    fs::path m_path;
};

// A URI that opens the file as it is on disk: read only, no locks, and no
// journal replayed into it, so that its bytes stay as they are.
std::string ImmutableUri(const fs::path& path) {
    std::string uri = "file:";
    for (const char c : fs::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

DatabaseHandle OpenForSalvage(const fs::path& path, const std::optional<ScratchCopy>& copy) {
    DatabaseHandle db = copy ? OpenDatabase(copy->path().string(), SQLITE_OPEN_READWRITE)
                             : OpenDatabase(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Schema entries SQLite cannot parse are passed over, and a header whose
    // page count exceeds the file gives way to the file's size.
    Execute(db.get(), "PRAGMA writable_schema=ON");
    return db;
}

// Hands each row of `table` to `read` (column 0 its rowid, then `columns`)
// in rowid order (`descending` from the end) past damaged pages: where a
// step fails, the scan starts again further on, by leaps that double, so a
// damaged stretch costs the rows on it and a few beside it, and a table that
// reads nowhere costs a few dozen failed steps.
void Scan(sqlite3* db, std::string_view table, std::string_view columns, bool descending,
          const std::function<void(sqlite3_stmt*)>& read) {
    constexpr int kMaxRestarts = 64;  // leaps that double cover every rowid
    constexpr sqlite3_int64 kFirst = std::numeric_limits<sqlite3_int64>::min();
    constexpr sqlite3_int64 kLast = std::numeric_limits<sqlite3_int64>::max();
    const Statement rows = Prepare(db, fmt::format("SELECT rowid, {} FROM {} WHERE rowid {} ?1 ORDER BY rowid {}", columns,
                                                   table, descending ? "<=" : ">=", descending ? "DESC" : "ASC"));
    sqlite3_int64 from = descending ? kLast : kFirst;
    sqlite3_int64 leap = 1;
    for (int restarts = 0; restarts <= kMaxRestarts; ++restarts) {
        sqlite3_reset(rows.get());
        sqlite3_bind_int64(rows.get(), 1, from);
        try {
            while (Step(db, rows.get())) {
                const sqlite3_int64 rowid = sqlite3_column_int64(rows.get(), 0);
                read(rows.get());
                if (rowid == (descending ? kFirst : kLast)) return;
                from = descending ? rowid - 1 : rowid + 1;
                leap = 1;
            }
            return;
        } catch (const SqliteFailure&) {
            // The distance to the end of the rowids, in unsigned arithmetic:
            // it can exceed the signed range.
            const auto position = static_cast<std::uint64_t>(from);
            const std::uint64_t room = descending ? position - static_cast<std::uint64_t>(kFirst)
                                                  : static_cast<std::uint64_t>(kLast) - position;
            if (room <= static_cast<std::uint64_t>(leap)) return;
            from = descending ? from - leap : from + leap;
            leap = leap > kLast / 2 ? leap : leap * 2;
        }
    }
}

// Both ways, so that rows beyond a stretch no leap crosses are read too;
// nothing when the table cannot be found.
void ScanBothWays(sqlite3* db, std::string_view table, std::string_view columns,
                  const std::function<void(sqlite3_stmt*)>& read) {
    try {
        Scan(db, table, columns, false, read);
        Scan(db, table, columns, true, read);
    } catch (const SqliteFailure&) {
        // What was read so far is all there is.
    }
}

constexpr const char* kOverriddenReason = "a later row of the same key holds another value";

struct SettingsRow {
    std::string key;
    std::optional<SettingValue> value;
    StoredValue stored;  // when the value fits no type
    std::string reason;
};

}  // namespace

SalvagedRows Salvage(const fs::path& path) {
    // Keyed by rowid and key: the scans from both ends read some rows twice,
    // and damaged pages can give two rows one rowid.
    std::map<std::pair<sqlite3_int64, std::string>, SettingsRow> settings;
    std::map<std::tuple<sqlite3_int64, std::string, std::string, std::string>, StoredValue> rejected;
    try {
        std::optional<ScratchCopy> copy;
        try {
            copy.emplace(path);
        } catch (const fs::filesystem_error&) {
            // A directory that cannot be written: the file itself, then.
        }
        const DatabaseHandle db = OpenForSalvage(path, copy);
        ScanBothWays(db.get(), "settings", "key, type, value", [&](sqlite3_stmt* row) {
            const sqlite3_int64 rowid = sqlite3_column_int64(row, 0);
            std::string key = ColumnText(row, 1);
            SettingsRow& read = settings[{rowid, key}];
            read.key = std::move(key);
            const std::string type = ColumnText(row, 2);
            read.value = ReadValue(row, type, 3);
            if (!read.value) {
                read.stored = ReadStored(row, 3);
                read.reason = MismatchReason(row, type, 3);
            }
        });
        ScanBothWays(db.get(), "rejected", "key, value, reason, time", [&](sqlite3_stmt* row) {
            rejected[{sqlite3_column_int64(row, 0), ColumnText(row, 1), ColumnText(row, 3), ColumnText(row, 4)}] =
                ReadStored(row, 2);
        });
    } catch (const SqliteFailure&) {
        // The file cannot be opened at all.
    }
    SalvagedRows salvaged;
    for (auto& [row, value] : rejected) {
        auto& [rowid, key, reason, time] = row;
        salvaged.rejected.push_back({key, std::move(value), reason, time});
    }
    // In rowid order, so that of a key stored twice the later row, the newer
    // write, wins; the other value is kept among the rejected ones.
    const std::string now = RejectionTime();
    for (auto& [position, row] : settings) {
        if (!row.value) {
            salvaged.rejected.push_back({row.key, std::move(row.stored), std::move(row.reason), now});
            continue;
        }
        const auto [kept, isFirst] = salvaged.values.try_emplace(row.key, *row.value);
        if (isFirst || kept->second == *row.value) continue;
        salvaged.rejected.push_back({row.key, ToStored(kept->second), kOverriddenReason, now});
        kept->second = std::move(*row.value);
    }
    return salvaged;
}

}  // namespace Engine::detail
