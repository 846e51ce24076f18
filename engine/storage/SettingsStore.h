#pragma once
// SettingsStore: the application's persistent key-value store (rounds won,
// queued analytics events, consent answers, ...).
//
// A key holds a 32-bit integer, a 32-bit float or a string. A getter returns
// its default when the key is absent or holds another type. Writes go to a
// cache in memory and reach the file only on Save(), in one transaction; the
// application saves when it quits. Writes not saved when the process ends
// are lost, as in a crash.
//
// The file is <data dir>/settings.db (see SettingsFile.h for its layout).
// Other processes, tools and tests may read and write it while the store is
// open. The store reads every row once when it opens and Save() writes only
// the keys set or deleted since the last Save(), so a key another process
// wrote meanwhile survives unless this store changed it too. A file that is
// not a usable settings database is reported, kept under another name and
// replaced; a data dir that cannot be used is reported once and the store
// then works in memory.
//
// Main thread only, like the rest of the game state.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SettingsFile.h"

namespace Engine {

class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.db";

    // A store without a file: nothing is read or written.
    SettingsStore();
    // The store of <dataDir>/settings.db; the directory is created when missing.
    explicit SettingsStore(const std::filesystem::path& dataDir);
    // Does not save. Uninstalls itself when it is the current store.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Removes every key, also those other processes wrote, once saved.
    void DeleteAll();

    // For a reader that cannot use the value stored under `key` (its text
    // does not parse, or is no valid record): deletes the key so that the
    // reader's fresh record takes its place, and keeps the value in the
    // file's rejected table with `reason` and the time, written with the next
    // Save(). Logs one warning naming the key and the reason unless the
    // reader has already warned with both. Nothing when the key holds nothing.
    enum class Notice { Warn, AlreadyWarned };
    void Reject(std::string_view key, std::string_view reason, Notice notice = Notice::Warn);
    // The words of that warning, for a reader that says it in a line of its
    // own: "the stored value "<key>" cannot be used (<reason>); it starts
    // afresh, and the old value is kept in the table "rejected"".
    [[nodiscard]] static std::string RejectionNotice(std::string_view key, std::string_view reason);

    // Writes the changes made since the last Save() in one transaction.
    // Returns true when every change so far is in the file. On failure the
    // problem is logged and the changes stay pending for the next Save(); a
    // store without a file always returns false.
    bool Save();

    // Whether the store has a file (false for the in-memory store and after
    // falling back to memory).
    [[nodiscard]] bool IsPersistent() const { return m_file != nullptr; }
    // The directory of the file; empty for the in-memory store. Other
    // modules keep their own files there.
    [[nodiscard]] const std::filesystem::path& dataDir() const { return m_dataDir; }

    // The process-wide store that game code uses. The application owns the
    // instance and installs it; the store is only borrowed here. Current()
    // throws std::logic_error when none is installed.
    [[nodiscard]] static SettingsStore& Current();
    [[nodiscard]] static SettingsStore* TryCurrent();
    // nullptr uninstalls.
    static void SetCurrent(SettingsStore* store);

    // Installs a store for its lifetime and puts the previous one back; for
    // tests and tools.
    class ScopedCurrent {
    public:
        explicit ScopedCurrent(SettingsStore& store);
        ~ScopedCurrent();
        ScopedCurrent(const ScopedCurrent&) = delete;
        ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    private:
        SettingsStore* m_previous;
    };

private:
    template <class T>
    [[nodiscard]] T Get(std::string_view key, T defaultValue) const;
    void Put(std::string_view key, detail::SettingValue value);

    detail::SettingValues m_values;
    detail::SettingKeys m_changedKeys;  // set or deleted since the last save
    bool m_deleteAllPending = false;
    std::vector<detail::RejectedValue> m_rejected;  // since the last save
    std::filesystem::path m_dataDir;
    std::unique_ptr<detail::SettingsFile> m_file;
};

}  // namespace Engine
