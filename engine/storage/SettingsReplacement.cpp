#include "engine/storage/SettingsReplacement.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/storage/Sqlite.h"

namespace Engine::detail {

namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& path, std::string_view suffix) { return path.string() + std::string(suffix); }

fs::path DirectoryOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// The files SQLite keeps beside a database while it writes.
constexpr const char* kLogs[] = {"-journal", "-wal"};

void RemoveWithCompanions(const fs::path& file) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(WithSuffix(file, suffix));
}

void Build(const fs::path& file, const SettingValues& values, const std::vector<RejectedValue>& rejected) {
    RemoveWithCompanions(file);
    {
        const DatabaseHandle db = OpenDatabase(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        Execute(db.get(), "PRAGMA synchronous=FULL");
        EnsureTables(db.get(), file);
        WriteRows(db.get(), values, nullptr, false, rejected);
    }
    SyncFile(file);
}

// A second name for the damaged file: the one an interrupted replacement
// gave it already, else a new one. A copy where the file system has no links.
fs::path KeepAside(const fs::path& path) {
    const std::string prefix = path.filename().string() + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(DirectoryOf(path))) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-journal") &&
            fs::equivalent(entry.path(), path)) {
            return entry.path();
        }
    }
    const std::string base = path.string() + ".corrupt-" + fmt::format("{:%Y%m%dT%H%M%SZ}", UtcNow());
    fs::path aside = base;
    for (int n = 2; fs::exists(aside); ++n) aside = fmt::format("{}-{}", base, n);
    std::error_code noLinks;
    fs::create_hard_link(path, aside, noLinks);
    if (noLinks) {
        fs::copy_file(path, aside);
        SyncFile(aside);
    }
    SyncDirectory(DirectoryOf(path));
    return aside;
}

// Steps 2 and 3.
std::optional<fs::path> PutInPlace(const fs::path& path, const fs::path& whole) {
    std::optional<fs::path> aside;
    if (fs::exists(path)) {
        aside = KeepAside(path);
        // A log left beside the new file would be replayed into it.
        for (const char* suffix : kLogs) {
            if (fs::exists(WithSuffix(path, suffix))) fs::rename(WithSuffix(path, suffix), WithSuffix(*aside, suffix));
        }
        fs::remove(WithSuffix(path, "-shm"));  // the log's index, made again from a log
    }
    fs::rename(whole, path);
    SyncDirectory(DirectoryOf(path));
    return aside;
}

fs::path Partial(const fs::path& path) { return WithSuffix(path, ".replacement-partial"); }
fs::path Whole(const fs::path& path) { return WithSuffix(path, ".replacement"); }

}  // namespace

std::optional<fs::path> ReplaceDamagedFile(const fs::path& path, const SettingValues& values,
                                           const std::vector<RejectedValue>& rejected) {
    Build(Partial(path), values, rejected);
    fs::rename(Partial(path), Whole(path));
    SyncDirectory(DirectoryOf(path));
    return PutInPlace(path, Whole(path));
}

std::optional<fs::path> FinishInterruptedReplacement(const fs::path& path) {
    RemoveWithCompanions(Partial(path));
    if (!fs::exists(Whole(path))) return std::nullopt;
    return PutInPlace(path, Whole(path));
}

}  // namespace Engine::detail
