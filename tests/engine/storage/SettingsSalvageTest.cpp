// Damaged settings files: the store carries every row SQLite can still read
// into the file that replaces them, keeps the damaged bytes, and a kill at
// any moment of that loses nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::ScopedLogCapture;
using Engine::SettingsStore;
using Testing::KeysLost;
using Testing::ReadBytes;
using Testing::SetAsideFiles;
using Testing::StoredRow;
using Testing::WriteBytes;

constexpr std::size_t kPage = 4096;

// The pages of table or index `name`, as SQLite's page statistics list them.
std::vector<std::size_t> PagesOf(const fs::path& file, const std::string& name, const std::string& pageType = "") {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* pages = nullptr;
    const std::string sql = "SELECT pageno FROM dbstat WHERE name = ?1" +
                            std::string(pageType.empty() ? "" : " AND pagetype = ?2") + " ORDER BY pageno";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &pages, nullptr);
    sqlite3_bind_text(pages, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (!pageType.empty()) sqlite3_bind_text(pages, 2, pageType.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::size_t> found;
    while (sqlite3_step(pages) == SQLITE_ROW) found.push_back(static_cast<std::size_t>(sqlite3_column_int(pages, 0)));
    sqlite3_finalize(pages);
    sqlite3_close(db);
    return found;
}

// A game-like file, made once: its bytes, its rows and where its tables lie.
struct Fixture {
    std::string bytes;
    std::vector<StoredRow> rows;
    std::vector<std::size_t> rejectedPages;
    std::vector<std::size_t> settingsLeaves;
};

const Fixture& GameLikeFile() {
    static const Fixture fixture = [] {
        const Testing::TempDir dir;
        const ScopedLogCapture quiet;
        Fixture made;
        made.rows = Testing::WriteGameLikeFile(dir.Path());
        const fs::path file = dir.Path() / "settings.db";
        made.bytes = ReadBytes(file);
        made.rejectedPages = PagesOf(file, "rejected");
        made.settingsLeaves = PagesOf(file, "settings", "leaf");
        return made;
    }();
    return fixture;
}

std::string Overwrite(std::string bytes, std::size_t at, const std::string& with) {
    bytes.replace(at, with.size(), with);
    return bytes;
}

std::string FillPage(std::string bytes, std::size_t page, char fill) {
    return Overwrite(std::move(bytes), (page - 1) * kPage, std::string(kPage, fill));
}

// Renames the first CREATE statement naming `object` in the schema to a word
// SQLite does not know, keeping the record's length.
std::string GarbleSchemaEntry(std::string bytes, const std::string& object) {
    const std::size_t at = bytes.find(object + "(");
    return at == std::string::npos ? bytes : Overwrite(std::move(bytes), at - 13, "CREATE TABLX ");
}

struct Damage {
    std::string name;
    std::function<std::string(const std::string&)> apply;
    bool harmless = false;  // SQLite reads the file as sound
};

std::vector<Damage> DamageKinds() {
    const Fixture& file = GameLikeFile();
    std::vector<Damage> kinds;
    const std::size_t pages = file.bytes.size() / kPage;
    for (std::size_t page = 1; page < pages; ++page) {
        for (const std::size_t size : {page * kPage - 1, page * kPage, page * kPage + 1}) {
            kinds.push_back({fmt::format("truncated at {} bytes", size), [size](const std::string& b) { return b.substr(0, size); }});
        }
    }
    std::mt19937 random(20260103);
    for (int i = 0; i < 12; ++i) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(1, file.bytes.size() - 1)(random);
        kinds.push_back({fmt::format("truncated at {} bytes (random)", size), [size](const std::string& b) { return b.substr(0, size); }});
    }
    kinds.push_back({"header page count 0xFFFFFFFF", [](const std::string& b) { return Overwrite(b, 28, "\xff\xff\xff\xff"); }});
    // What SQLite before 3.7 wrote: the file's size counts instead.
    kinds.push_back({"header page count 0", [](const std::string& b) { return Overwrite(b, 28, std::string(4, '\0')); }, true});
    // No row is lost that SQLite could read: it reads none here.
    kinds.push_back({"schema entry of the settings table", [](const std::string& b) { return GarbleSchemaEntry(b, "settings"); }});
    kinds.push_back({"file header's first bytes", [](const std::string& b) { return Overwrite(b, 0, std::string(16, '\0')); }});
    kinds.push_back({"schema entry of the rejected table", [](const std::string& b) { return GarbleSchemaEntry(b, "rejected"); }});
    kinds.push_back({"schema entry of the key index",
                     [](const std::string& b) { return Overwrite(b, b.find("sqlite_autoindex_settings_1"), "sqlite_autoindex_settings_9"); }});
    const std::size_t rejected = file.rejectedPages.front();
    kinds.push_back({"zeroed page of the rejected table", [rejected](const std::string& b) { return FillPage(b, rejected, '\0'); }});
    kinds.push_back({"random bytes in the rejected table", [rejected](const std::string& b) {
                         std::string damaged = b;
                         std::mt19937 bytes(7);
                         for (std::size_t i = 8; i < kPage; ++i) damaged[(rejected - 1) * kPage + i] = static_cast<char>(bytes());
                         return damaged;
                     }});
    const std::size_t leaf = file.settingsLeaves[file.settingsLeaves.size() / 2];
    kinds.push_back({"zeroed leaf of the settings table", [leaf](const std::string& b) { return FillPage(b, leaf, '\0'); }});
    return kinds;
}

class SettingsSalvageTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path DbFile() const { return m_dir.Path() / "settings.db"; }
    [[nodiscard]] const fs::path& DataDir() const { return m_dir.Path(); }

    // An empty data dir holding only `bytes` as its settings file.
    void Reset(const std::string& bytes) const {
        for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
        WriteBytes(DbFile(), bytes);
    }

private:
    Testing::TempDir m_dir;
};

TEST_F(SettingsSalvageTest, EveryRowSqliteCanReadIsCarriedIntoTheNewFile) {
    for (const Damage& damage : DamageKinds()) {
        SCOPED_TRACE(damage.name);
        const std::string bytes = damage.apply(GameLikeFile().bytes);
        Reset(bytes);
        const std::vector<StoredRow> readable = Testing::RowsSqliteReads(DbFile());
        {
            const ScopedLogCapture capture;
            const SettingsStore store(DataDir());
            ASSERT_TRUE(store.IsPersistent());
            EXPECT_EQ(KeysLost(store, readable), std::vector<std::string>{});
        }
        const std::vector<fs::path> aside = SetAsideFiles(DataDir());
        if (damage.harmless) {
            EXPECT_TRUE(aside.empty());
            continue;
        }
        ASSERT_EQ(aside.size(), 1u) << "the damage was found";
        EXPECT_EQ(ReadBytes(aside[0]), bytes) << "set aside as it was";

        ScopedLogCapture capture;
        const SettingsStore again(DataDir());
        EXPECT_EQ(KeysLost(again, readable), std::vector<std::string>{}) << "in the new file";
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().message;
    }
}

// A file that cannot be used as it is gives up only the rows that cannot be
// read: where SQLite stops at a damaged page, the scan goes on past it.
TEST_F(SettingsSalvageTest, RowsPastADamagedPageAreReadToo) {
    constexpr int kRows = 3000;
    struct Case {
        const char* damage;
        std::size_t (*page)(const std::vector<std::size_t>& leaves);  // which page is overwritten; 1 is the file header
        int minKept;
        int maxKept;
    };
    const Case cases[] = {
        {"a leaf in the middle", [](const std::vector<std::size_t>& l) { return l[l.size() / 2]; }, kRows - 400, kRows - 1},
        {"the first leaf", [](const std::vector<std::size_t>& l) { return l.front(); }, kRows - 400, kRows - 1},
        {"the last leaf", [](const std::vector<std::size_t>& l) { return l.back(); }, kRows - 400, kRows - 1},
        {"the file header", [](const std::vector<std::size_t>&) { return std::size_t{1}; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        Reset("");
        fs::remove(DbFile());
        {
            SettingsStore store(DataDir());
            for (int i = 0; i < kRows; ++i) store.SetString(fmt::format("key{:04}", i), fmt::format("value {}", i));
            ASSERT_TRUE(store.Save());
        }
        const std::vector<std::size_t> leaves = PagesOf(DbFile(), "settings", "leaf");
        ASSERT_GE(leaves.size(), 10u);
        const std::string bytes = FillPage(ReadBytes(DbFile()), c.page(leaves), '\xa5');
        WriteBytes(DbFile(), bytes);

        ScopedLogCapture capture;
        int kept = 0;
        {
            const SettingsStore store(DataDir());
            for (int i = 0; i < kRows; ++i) {
                const std::string value = store.GetString(fmt::format("key{:04}", i));
                if (value.empty()) continue;
                EXPECT_EQ(value, fmt::format("value {}", i));
                ++kept;
            }
        }
        EXPECT_GE(kept, c.minKept);
        EXPECT_LE(kept, c.maxKept);
        const std::vector<fs::path> aside = SetAsideFiles(DataDir());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes) << "set aside as it was";
        if (kept > 0) {
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, fmt::format("Settings store: {} readable rows of \"{}\" were "
                                                                        "copied into the new file",
                                                                        kept, aside[0].string())));
        }
    }
}

// `work` in a child process of its own.
pid_t Spawn(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    return child;
}

// Waits for the child; true when it ended on its own rather than by a signal.
bool EndedOnItsOwn(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status);
}

// QGAME_SALVAGE_KILLS sets how many; CI runs the default.
int Kills() {
    const char* text = std::getenv("QGAME_SALVAGE_KILLS");
    return text != nullptr ? std::max(1, std::atoi(text)) : 100;
}

TEST_F(SettingsSalvageTest, AKillAtAnyMomentOfTheSalvageLosesNothing) {
    // Damage that leaves every row readable, so every value must come back.
    const std::string damaged = Overwrite(GameLikeFile().bytes, 28, "\xff\xff\xff\xff");
    const ScopedLogCapture quiet;  // the children inherit it
    const auto salvage = [this] { const SettingsStore store(DataDir()); };

    // How long an undisturbed salvage takes, child process and all.
    Reset(damaged);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(EndedOnItsOwn(Spawn(salvage)));
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    std::mt19937 random(1226);
    int finished = 0;
    for (int round = 0; round < Kills(); ++round) {
        Reset(damaged);
        const std::chrono::microseconds delay(std::uniform_int_distribution<std::int64_t>(0, whole.count() * 12 / 10)(random));
        const pid_t child = Spawn(salvage);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        if (EndedOnItsOwn(child)) ++finished;

        const SettingsStore after(DataDir());
        ASSERT_EQ(KeysLost(after, GameLikeFile().rows), std::vector<std::string>{})
            << "kill " << round << " after " << delay.count() << " us of " << whole.count();
        const std::vector<fs::path> aside = SetAsideFiles(DataDir());
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(std::any_of(aside.begin(), aside.end(), [&](const fs::path& p) { return ReadBytes(p) == damaged; }))
            << "the damaged bytes are kept";
    }
    EXPECT_LT(finished, Kills()) << "the kills came during the salvage";
}

}  // namespace
