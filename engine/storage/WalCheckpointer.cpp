#include "engine/storage/WalCheckpointer.h"

#include <sqlite3.h>

#include <utility>

#include "engine/storage/Sqlite.h"

namespace Engine::detail {

WalCheckpointer::WalCheckpointer(std::filesystem::path path)
    : m_path(std::move(path)), m_thread([this](const std::stop_token& stop) { Run(stop); }) {}

WalCheckpointer::~WalCheckpointer() = default;

void WalCheckpointer::Install(sqlite3* db) {
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3* writer, const char*, int frames) {
            static_cast<WalCheckpointer*>(self)->LogGrew(writer, frames);
            return SQLITE_OK;
        },
        this);
}

void WalCheckpointer::Uninstall(sqlite3* db) { sqlite3_wal_hook(db, nullptr, nullptr); }

void WalCheckpointer::LogGrew(sqlite3* db, int frames) {
    if (frames >= kFramesAtMost) {
        // Between two commits nothing is appended, so this copy completes
        // and the next commit starts the log over.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return;
    }
    if (frames < kFramesPerCheckpoint) return;
    {
        const std::lock_guard lock(m_mutex);
        m_due = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::Run(const std::stop_token& stop) {
    DatabaseHandle db;
    try {
        db = OpenDatabase(m_path.string(), SQLITE_OPEN_READWRITE);
        // A connection finds the log when it first reads; until then it
        // has nothing to copy.
        Execute(db.get(), "SELECT count(*) FROM sqlite_schema");
    } catch (const SqliteFailure&) {
        return;  // the log then waits for the saving connection
    }
    // Its close must leave the final copy to the game's connection.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait(lock, stop, [this] { return m_due; })) return;
            m_due = false;
        }
        // Passive: copies what no reader still needs and never blocks a
        // commit; what is left goes at the next one.
        sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace Engine::detail
