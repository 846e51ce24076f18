#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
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
using Testing::ReadBytes;
using Testing::SetAsideFiles;
using Testing::WriteBytes;

// Runs SQL in the sqlite3 command-line program: another process using the
// file. Returns what it prints.
std::string SqliteCli(const fs::path& db, const std::string& sql) {
    // The SQL goes through a file so that its quotes need no escaping for the shell. It lies
    // beside the database, in the test's temporary directory.
    const fs::path script = db.parent_path() / "script.sql";
    WriteBytes(script, sql);
    // Error output is merged into the result, so a failing statement shows up in the compared
    // text.
    const std::string command = "sqlite3 -batch '" + db.string() + "' < '" + script.string() + "' 2>&1";
    // pclose is the deleter, so the process is waited for even if an exception is thrown;
    // unique_ptr skips the deleter when popen returned null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run sqlite3");
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
    return output;
}

// Runs the program once and looks at its exit status. Tests that need it skip themselves when it
// is missing.
bool HaveSqliteCli() { return std::system("sqlite3 -version >/dev/null 2>&1") == 0; }

class SettingsStoreTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path DbFile() const { return m_dir.Path() / "settings.db"; }
    [[nodiscard]] const fs::path& DataDir() const { return m_dir.Path(); }

private:
    Testing::TempDir m_dir;
};

TEST_F(SettingsStoreTest, ValuesReachTheFileOnSaveAndReadBackInAnotherInstance) {
    // Non-ASCII bytes, both kinds of quotes and something that reads like SQL: used as a value and
    // as a key, it must be stored as plain text.
    const std::string awkward = "na\xC3\xAFve \"quoted\" '); DROP TABLE settings; --";
    // The length is given because the string would otherwise end at the NUL, after "a".
    const std::string withNul("a\0b", 3);
    SettingsStore writer(DataDir());
    ASSERT_TRUE(writer.IsPersistent());
    writer.SetInt("int", -7);
    writer.SetInt("max", std::numeric_limits<std::int32_t>::max());
    writer.SetInt("min", std::numeric_limits<std::int32_t>::min());
    writer.SetFloat("float", 4.99f);
    writer.SetString("text", awkward);
    writer.SetString("empty", "");
    writer.SetString("nul", withNul);
    writer.SetInt(awkward, 1);

    {
        // Opened while the writer still holds its changes, so it sees the file as it is before
        // Save.
        SettingsStore before(DataDir());
        EXPECT_FALSE(before.HasKey("int")) << "writes wait for Save";
    }
    EXPECT_TRUE(writer.Save());

    SettingsStore reader(DataDir());
    EXPECT_EQ(reader.GetInt("int"), -7);
    EXPECT_EQ(reader.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reader.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reader.GetFloat("float"), 4.99f);
    EXPECT_EQ(reader.GetString("text"), awkward);
    EXPECT_TRUE(reader.HasKey("empty"));
    // An empty string is a stored value, so the default must not take its place.
    EXPECT_EQ(reader.GetString("empty", "default"), "");
    EXPECT_EQ(reader.GetString("nul"), withNul);
    EXPECT_EQ(reader.GetInt(awkward), 1);
    EXPECT_FALSE(reader.HasKey("absent"));
    EXPECT_EQ(reader.GetInt("absent", 12), 12);
}

TEST_F(SettingsStoreTest, ExchangesValuesWithAnotherProcess) {
    if (!HaveSqliteCli()) GTEST_SKIP() << "no sqlite3 program";
    {
        SettingsStore creator(DataDir());  // creates the table
    }
    SqliteCli(DbFile(), "INSERT INTO settings VALUES('cli int', 'int', 42), ('cli float', 'float', 1.5), "
                        "('cli whole float', 'float', 3), ('cli text', 'string', 'from the tool');");

    SettingsStore store(DataDir());
    EXPECT_EQ(store.GetInt("cli int"), 42);
    EXPECT_EQ(store.GetFloat("cli float"), 1.5f);
    // The row was inserted with the whole number 3 but is marked as float; the mark decides how it
    // is read.
    EXPECT_EQ(store.GetFloat("cli whole float"), 3.0f);
    EXPECT_EQ(store.GetString("cli text"), "from the tool");

    store.SetFloat("tenth", 0.1f);
    store.SetInt("count", 5);
    store.SetString("name", "it's");
    ASSERT_TRUE(store.Save());
    // 0.1f widened to double, exactly.
    EXPECT_EQ(SqliteCli(DbFile(), "SELECT type, typeof(value), value = 0.100000001490116119384765625 FROM settings WHERE key = 'tenth';"),
              "float|real|1\n");
    EXPECT_EQ(SqliteCli(DbFile(), "SELECT type, typeof(value), value FROM settings WHERE key = 'count';"), "int|integer|5\n");
    EXPECT_EQ(SqliteCli(DbFile(), "SELECT type, typeof(value), value FROM settings WHERE key = 'name';"), "string|text|it's\n");
}

TEST_F(SettingsStoreTest, SaveWritesOnlyWhatChangedSoOtherWritersSurvive) {
    {
        SettingsStore setup(DataDir());
        setup.SetInt("shared", 1);
        setup.SetInt("mine", 1);
        ASSERT_TRUE(setup.Save());
    }
    // Opened before the other store saves, so it goes on holding shared = 1 while the file moves
    // to 2. Were Save to write all it holds, the newer value would be lost.
    SettingsStore mine(DataDir());
    {
        SettingsStore other(DataDir());
        other.SetInt("shared", 2);
        other.SetString("theirs", "kept");
        ASSERT_TRUE(other.Save());
    }
    mine.SetInt("mine", 5);
    ASSERT_TRUE(mine.Save());
    EXPECT_EQ(mine.GetInt("shared"), 1) << "the store reads the file once, when it opens";

    SettingsStore after(DataDir());
    EXPECT_EQ(after.GetInt("mine"), 5);
    // The stale 1 was not written back, as this key was not changed in that store.
    EXPECT_EQ(after.GetInt("shared"), 2);
    EXPECT_EQ(after.GetString("theirs"), "kept");
}

TEST_F(SettingsStoreTest, GettersOfAnotherTypeReturnTheirDefault) {
    {
        SettingsStore store(DataDir());
        store.SetInt("int", 3);
        store.SetFloat("float", 2.5f);
        store.SetString("string", "7");
        store.SetInt("retyped", 1);
        // Setting a key again with another type replaces the type too; afterwards GetInt must fall
        // back to its default although the key once held an integer.
        store.SetString("retyped", "now text");
        ASSERT_TRUE(store.Save());
    }
    const SettingsStore store(DataDir());  // the types come back from the file
    // There is no conversion between types, not even from the integer 3 to a float or from the
    // text "7" to an integer. Each default differs from the stored value so the two can't be
    // confused.
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_EQ(store.GetString("retyped"), "now text");
    EXPECT_TRUE(store.HasKey("int"));
}

TEST_F(SettingsStoreTest, DeletesReachTheFileOnSave) {
    {
        SettingsStore setup(DataDir());
        setup.SetInt("a", 1);
        setup.SetInt("b", 2);
        ASSERT_TRUE(setup.Save());
    }
    SettingsStore store(DataDir());
    {
        SettingsStore other(DataDir());
        other.SetInt("written later", 3);
        ASSERT_TRUE(other.Save());
    }
    store.DeleteKey("a");
    // A delete has to be recorded for Save even when the key is absent from memory, or this row
    // would stay in the file.
    store.DeleteKey("written later");  // never seen by this store, still deleted
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(SettingsStore(DataDir()).HasKey("a")) << "the delete waits for Save";
    ASSERT_TRUE(store.Save());
    {
        const SettingsStore after(DataDir());
        EXPECT_FALSE(after.HasKey("a"));
        EXPECT_FALSE(after.HasKey("written later"));
        EXPECT_EQ(after.GetInt("b"), 2);
    }

    // The order matters: what is set after DeleteAll must survive the same Save, while the older
    // rows go.
    store.DeleteAll();
    store.SetInt("after", 4);
    ASSERT_TRUE(store.Save());
    const SettingsStore after(DataDir());
    EXPECT_FALSE(after.HasKey("b"));
    EXPECT_EQ(after.GetInt("after"), 4);
}

TEST_F(SettingsStoreTest, FloatsRoundTripBitForBit) {
    // Chosen for the edges: values without an exact decimal or binary form, the sign of zero, a
    // literal beyond 2^24 that rounds to 16777216, the smallest and largest magnitudes, and the
    // infinities.
    const std::vector<float> values = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       16777217.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        SettingsStore store(DataDir());
        for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat(std::to_string(i), values[i]);
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    const SettingsStore store(DataDir());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bits are compared so that -0.0f can't pass as 0.0f. The default 42 is not in the list,
        // so a missing key fails as well.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(std::to_string(i), 42.0f)), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << values[i];
    }
    // NaN is never equal to itself and may differ in its payload, so any NaN will do here.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
}

// RapidCheck fills the maps with generated keys and values, empty strings among the possible ones,
// and a failing case is shrunk to a smaller one. Each run has a directory of its own, so no rows
// are left from the run before.
RC_GTEST_PROP(SettingsStoreProperty, WhatWasSavedIsWhatIsRead,
              (const std::map<std::string, std::int32_t>& ints, const std::map<std::string, float>& floats,
               const std::map<std::string, std::string>& strings)) {
    // One prefix per type keeps the keys of the three maps apart.
    const Testing::TempDir dir;
    {
        SettingsStore store(dir.Path());
        for (const auto& [key, value] : ints) store.SetInt("i" + key, value);
        for (const auto& [key, value] : floats) store.SetFloat("f" + key, value);
        for (const auto& [key, value] : strings) store.SetString("s" + key, value);
        RC_ASSERT(store.Save());
    }
    const SettingsStore store(dir.Path());
    // The default ~value differs from value in every bit, so a key that was lost can't pass by
    // chance. The "x" put before the strings below does the same.
    for (const auto& [key, value] : ints) RC_ASSERT(store.GetInt("i" + key, ~value) == value);
    for (const auto& [key, value] : floats) {
        RC_ASSERT(std::bit_cast<std::uint32_t>(store.GetFloat("f" + key, 0.5f)) == std::bit_cast<std::uint32_t>(value));
    }
    for (const auto& [key, value] : strings) RC_ASSERT(store.GetString("s" + key, "x" + value) == value);
}

// A file that is not a settings database, of either kind.
struct BadFile {
    const char* name;
    // Writes the unusable file at the given path. A plain function pointer is enough, since the
    // lambdas below capture nothing.
    void (*make)(const fs::path& file);
};

// The first file is no database at all. The second opens as one, but its settings table has other
// columns, so the fault only shows when the layout is looked at. The length 28 keeps the NUL and
// the bytes after it in the text.
const BadFile kBadFiles[] = {
    {"garbage bytes", [](const fs::path& file) { WriteBytes(file, std::string("this is not SQLite\0\x01\x02 at all", 28) + std::string(4000, 'x')); }},
    {"foreign table layout",
     [](const fs::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE settings(name TEXT, data BLOB); INSERT INTO settings VALUES('x', 'y');", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(SettingsStoreTest, UnusableFileIsSetAsideIntactAndReplaced) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        // The cases share one directory, so the files left by the case before must go, or the
        // count of set-aside files below would be wrong.
        for (const fs::path& old : SetAsideFiles(DataDir())) fs::remove(old);
        fs::remove(DbFile());
        bad.make(DbFile());
        // Read before a store opens the file, to be able to show that setting it aside changes no
        // byte.
        const std::string bytes = ReadBytes(DbFile());

        ScopedLogCapture capture;
        {
            SettingsStore store(DataDir());
            ASSERT_TRUE(store.IsPersistent());
            store.SetInt("fresh", 1);
            ASSERT_TRUE(store.Save());
        }
        const std::vector<fs::path> aside = SetAsideFiles(DataDir());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes);
        const std::vector<std::string> errors = capture.Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The single error must name both the database and the place where the old file went, so
        // that the user can find it.
        EXPECT_NE(errors[0].find(DbFile().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];

        // With the log cleared, opening the replacement must be silent: the repair is done once
        // and not at each start.
        capture.Clear();
        EXPECT_EQ(SettingsStore(DataDir()).GetInt("fresh"), 1);
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST_F(SettingsStoreTest, FileCorruptedWhileOpenIsReplacedWithEverythingTheStoreHolds) {
    SettingsStore store(DataDir());
    store.SetInt("old", 1);
    ASSERT_TRUE(store.Save());
    const std::string garbage(8192, '\x5a');
    // The store is still open and has read the file long ago, so the damage can only come to light
    // at the next Save.
    WriteBytes(DbFile(), garbage);

    ScopedLogCapture capture;
    store.SetInt("new", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(capture.Messages(LogLevel::Error).size(), 1u);
    const std::vector<fs::path> aside = SetAsideFiles(DataDir());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), garbage);

    const SettingsStore after(DataDir());
    // "old" had already been saved and was no pending change. The new file must be written from
    // all the store holds, or this key would be lost.
    EXPECT_EQ(after.GetInt("old"), 1);
    EXPECT_EQ(after.GetInt("new"), 2);
}

// A row no reader can use moves, as it was stored, to where unreadable
// records go: one warning, then quiet starts.
TEST_F(SettingsStoreTest, RowsOfUnknownShapeMoveToTheRejectedTableOnce) {
    if (!HaveSqliteCli()) GTEST_SKIP() << "no sqlite3 program";
    {
        SettingsStore creator(DataDir());
        creator.SetInt("kept", 3);
        ASSERT_TRUE(creator.Save());
    }
    SqliteCli(DbFile(), "INSERT INTO settings VALUES('text int', 'int', 'five'), ('wide int', 'int', 10000000000), "
                        "('odd type', 'bool', 1), ('huge float', 'float', 1e300), ('bytes', 'string', x'00ff');");
    for (int start = 0; start < 2; ++start) {
        ScopedLogCapture capture;
        const SettingsStore store(DataDir());
        for (const char* key : {"text int", "wide int", "odd type", "huge float", "bytes"}) EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt("kept"), 3);
        const std::vector<std::string> warnings = capture.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), start == 0 ? 5u : 0u) << "start " << start;
        if (start == 0) {
            EXPECT_EQ(warnings[0], "Settings store: the stored value \"text int\" cannot be used (type 'int' with a TEXT "
                                   "value); it starts afresh, and the old value is kept in the table \"rejected\"");
        }
    }
    EXPECT_EQ(SqliteCli(DbFile(), "SELECT key FROM settings;"), "kept\n");
    EXPECT_EQ(SqliteCli(DbFile(), "SELECT key, typeof(value), quote(value), reason FROM rejected ORDER BY rowid;"),
              "text int|text|'five'|type 'int' with a TEXT value\n"
              "wide int|integer|10000000000|type 'int' with an INTEGER beyond 32 bits\n"
              "odd type|integer|1|type 'bool' with an INTEGER value\n"
              "huge float|real|1.0e+300|type 'float' with a REAL beyond a float's range\n"
              "bytes|blob|X'00FF'|type 'string' with a BLOB value\n");
}

// A rejected table of another layout would fail every later save; it is
// kept under another name, with its rows, and a new one takes its place.
TEST_F(SettingsStoreTest, ARejectedTableOfAnotherLayoutIsRebuilt) {
    const char* layouts[] = {
        "CREATE TABLE rejected(name TEXT, data BLOB)",
        "CREATE TABLE rejected(key TEXT PRIMARY KEY, value, reason TEXT, time TEXT)",
        "CREATE TABLE rejected(key TEXT, value, reason TEXT, time TEXT); CREATE TRIGGER no BEFORE INSERT ON rejected "
        "BEGIN SELECT RAISE(ABORT, 'no'); END",
    };
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path());
        sqlite3* db = nullptr;
        sqlite3_open(DbFile().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, layout, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO rejected(rowid) VALUES(1)", nullptr, nullptr, nullptr);
        sqlite3_close(db);

        ScopedLogCapture capture;
        {
            SettingsStore store(DataDir());
            const std::vector<std::string> warnings = capture.Messages(LogLevel::Warning);
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find("the table \"rejected\" of \"" + DbFile().string() + "\" has another layout"), std::string::npos)
                << warnings[0];
            for (int save = 0; save < 2; ++save) {
                store.SetString("Analytics_InstallParameters", "{bad");
                store.Reject("Analytics_InstallParameters", "a test", SettingsStore::Notice::AlreadyWarned);
                store.SetInt("SessionSettings.Victory", save + 1);
                ASSERT_TRUE(store.Save()) << "save " << save;
            }
        }
        capture.Clear();
        EXPECT_EQ(SettingsStore(DataDir()).GetInt("SessionSettings.Victory"), 2);
        EXPECT_TRUE(capture.Lines().empty()) << "rebuilt once";
        sqlite3_open(DbFile().c_str(), &db);
        sqlite3_stmt* tables = nullptr;
        sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM rejected), name FROM sqlite_schema WHERE name LIKE 'rejected-foreign-%'", -1,
                           &tables, nullptr);
        ASSERT_EQ(sqlite3_step(tables), SQLITE_ROW) << "the old table is kept";
        EXPECT_EQ(sqlite3_column_int(tables, 0), 2);
        sqlite3_finalize(tables);
        sqlite3_close(db);
    }
}

// Saves go to the write-ahead log without waiting for the disk: what Save
// returned true for is there after a kill.
TEST_F(SettingsStoreTest, WhatASaveWroteOutlivesAKillRightAfterIt) {
    const pid_t child = fork();
    if (child == 0) {
        SettingsStore store(DataDir());
        store.SetInt("SessionSettings.Victory", 5);
        store.SetString("AnalyticsModule_User_Data", std::string(20000, 'u'));
        if (!store.Save()) _exit(1);
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fs::exists(DataDir() / "settings.db-wal")) << "the kill left the log behind";
    const SettingsStore after(DataDir());
    EXPECT_EQ(after.GetInt("SessionSettings.Victory"), 5);
    EXPECT_EQ(after.GetString("AnalyticsModule_User_Data"), std::string(20000, 'u'));
}

// The log is copied into the file as it grows, off the saving thread, so it
// stays near its threshold, and the store's close copies the rest.
TEST_F(SettingsStoreTest, TheLogStaysSmallAndIsGoneAfterTheClose) {
    const fs::path log = DataDir() / "settings.db-wal";
    std::uintmax_t largest = 0;
    {
        SettingsStore store(DataDir());
        for (int save = 0; save < 3000; ++save) {
            store.SetString("Analytics_Events_To_Track", std::string(3000 + save % 7, 'e'));
            ASSERT_TRUE(store.Save());
            if (fs::exists(log)) largest = std::max(largest, fs::file_size(log));
        }
    }
    // Without the copies it would hold every save: some 24 MB.
    EXPECT_LT(largest, 8u << 20);
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(SettingsStore(DataDir()).GetString("Analytics_Events_To_Track").size(), 3000u + 2999 % 7);
}

TEST_F(SettingsStoreTest, MissingDataDirIsCreated) {
    // Neither level exists, so the parents have to be created too.
    const fs::path nested = DataDir() / "one" / "two";
    {
        SettingsStore store(nested);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.db"));
    EXPECT_EQ(SettingsStore(nested).GetInt("k"), 1);
}

TEST_F(SettingsStoreTest, UnusableDataDirIsReportedOnceAndTheStoreWorksInMemory) {
    WriteBytes(DataDir() / "a file", "x");
    ScopedLogCapture capture;
    // "a file" is a regular file, so no directory can be made below it and the store can't get a
    // database.
    SettingsStore store(DataDir() / "a file" / "data");
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    // Save reports the failure through its result at each call, while the log gets a single error
    // for the whole life of the store.
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    const std::vector<std::string> errors = capture.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("a file"), std::string::npos) << errors[0];
}

// Covers the pointer to the current store. Current throws when none is installed, TryCurrent gives
// null. A ScopedCurrent puts back what was installed before it, so scopes nest and must end in
// reverse order, as they do here by block.
TEST(SettingsStoreCurrentTest, InstallsRestoresAndForgetsDestroyedStores) {
    EXPECT_EQ(SettingsStore::TryCurrent(), nullptr);
    EXPECT_THROW(static_cast<void>(SettingsStore::Current()), std::logic_error);

    SettingsStore outer;
    {
        const SettingsStore::ScopedCurrent outerScope(outer);
        EXPECT_EQ(&SettingsStore::Current(), &outer);
        {
            SettingsStore inner;
            // Declared after its store, so it is destroyed first and restores outer while inner
            // still exists.
            const SettingsStore::ScopedCurrent innerScope(inner);
            EXPECT_EQ(&SettingsStore::Current(), &inner);
        }
        EXPECT_EQ(&SettingsStore::Current(), &outer);
    }
    EXPECT_EQ(SettingsStore::TryCurrent(), nullptr);

    auto owned = std::make_unique<SettingsStore>();
    SettingsStore::SetCurrent(owned.get());
    // Installed without a scope, so nothing puts the pointer back; the store's destruction itself
    // has to clear it.
    owned.reset();
    EXPECT_EQ(SettingsStore::TryCurrent(), nullptr) << "a destroyed store must not stay installed";
}

}  // namespace
