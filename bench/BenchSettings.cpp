// What a save of the settings store costs the frame that makes it, on the
// disk the data dir is on (the system's temporary directory here): the
// victory counter of a won round, and the analytics queue, which is saved
// after every event. The baseline in the same run is the same one-row
// transaction with SQLite's rollback journal and full syncs, as the store
// saved before it kept a write-ahead log, and as a floor the same timing
// around a save of a store without a file, which shows what the machine's
// scheduling alone adds to the slowest save. Counters: the slowest save and
// the 99th percentile, in milliseconds, which is what stalls a frame.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace BenchSettings {

namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir()
        : m_path(fs::temp_directory_path() /
                 ("bench-settings-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        fs::create_directories(m_path);
    }
    ~ScratchDir() { fs::remove_all(m_path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Times each iteration of `save`, a frame apart (the game saves far less
// often: a won round, a changed setting, the analytics queue at most every
// half second), and reports the slowest, the 99th percentile
// and the saves over a millisecond beside the mean.
template <class Save>
void TimeSaves(benchmark::State& state, Save&& save) {
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        save();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000.0);
        milliseconds.push_back(took.count());
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["max_ms"] = milliseconds.back();
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
    state.counters["over_1ms"] = static_cast<double>(milliseconds.end() - std::upper_bound(milliseconds.begin(), milliseconds.end(), 1.0));
}

// A store holding what a session of the game leaves in it.
void FillLikeAGame(Engine::SettingsStore& store) {
    store.SetInt("TOS_AND_PP_1_ACCEPTED", 1);
    store.SetInt("ALLOW_PERSONALIZED_ADS_1", 1);
    store.SetString("AnalyticsModule_User_Data", std::string(700, 'u'));
    store.SetString("Analytics_InstallParameters", std::string(600, 'i'));
    store.SetString("Analytics_Events_To_Track", std::string(10000, 'e'));
    static_cast<void>(store.Save());
}

void BM_Baseline_RollbackJournalFullSync_Victory(benchmark::State& state) {
    const ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "settings.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; "
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES('SessionSettings.Victory', 'int', ?1)", -1, &upsert, nullptr);
    int victories = 0;
    TimeSaves(state, [&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(upsert, 1, ++victories);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_Floor_SaveWithoutAFile(benchmark::State& state) {
    Engine::SettingsStore store;
    int victories = 0;
    TimeSaves(state, [&] {
        store.SetInt("SessionSettings.Victory", ++victories);
        static_cast<void>(store.Save());
    });
}

void BM_Save_Victory(benchmark::State& state) {
    Engine::Log::EnableConsole(false);
    const ScratchDir dir;
    Engine::SettingsStore store(dir.path());
    FillLikeAGame(store);
    int victories = 0;
    TimeSaves(state, [&] {
        store.SetInt("SessionSettings.Victory", ++victories);
        static_cast<void>(store.Save());
    });
}

void BM_Save_EventQueue(benchmark::State& state) {
    Engine::Log::EnableConsole(false);
    const ScratchDir dir;
    Engine::SettingsStore store(dir.path());
    FillLikeAGame(store);
    int events = 0;
    TimeSaves(state, [&] {
        store.SetString("Analytics_Events_To_Track", std::string(10000 + ++events % 100, 'e'));
        static_cast<void>(store.Save());
    });
}

BENCHMARK(BM_Floor_SaveWithoutAFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_Baseline_RollbackJournalFullSync_Victory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_Save_Victory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_Save_EventQueue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace BenchSettings

BENCHMARK_MAIN();
