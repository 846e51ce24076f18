#pragma once
// WalCheckpointer: copies the settings file's write-ahead log into the file
// on a thread of its own, so that a save in play never waits for the disk.
//
// A save commits by appending its pages to the log, with no sync
// (synchronous=NORMAL): the pages are the system's once written, so a kill
// loses nothing that was saved, and a power cut may lose the last saves but
// never the file's consistency. Copying the log into the file costs the
// syncs; this thread does that once the log has grown past a threshold, on
// a connection of its own, while the game's connection goes on committing
// (a passive checkpoint waits for nobody). Saves that come faster than the
// copies keep the log from starting over; past a hard limit the saving
// connection copies it itself, once, so that the log stays bounded even
// then. The last connection to close copies what is left.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

struct sqlite3;

namespace Engine::detail {

class WalCheckpointer {
public:
    // Log frames (pages) after which the thread copies the log: a megabyte.
    static constexpr int kFramesPerCheckpoint = 256;
    // Log frames after which the saving connection copies it: 4 MB.
    static constexpr int kFramesAtMost = 1024;

    // Starts the thread, which opens its own connection to `path`; without
    // one it does nothing.
    explicit WalCheckpointer(std::filesystem::path path);
    // Waits for the checkpoint in progress, if any.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Installs the checkpointer as `db`'s log hook: after each commit it
    // hears the log's length. Replaces SQLite's own automatic checkpoints,
    // which would run in the committing thread. The checkpointer must
    // outlive the hook (Uninstall, or close the connection first).
    void Install(sqlite3* db);
    static void Uninstall(sqlite3* db);

private:
    void LogGrew(sqlite3* db, int frames);
    void Run(const std::stop_token& stop);

    std::filesystem::path m_path;
    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    bool m_due = false;
    std::jthread m_thread;  // last: it uses the members above
};

}  // namespace Engine::detail
