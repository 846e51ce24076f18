// The main-thread cost of one analytics report, through the module with its
// session tracker's user data, while the queue is empty (the event goes to
// the Amplitude client's outbox at once) and while 1,000 or more events wait
// for the install parameters; the coalesced write of such a queue; and events
// per second from the module into the outbox on disk. The floor measured in
// the same run is a copy of the dictionaries one report must make.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "analytics/AnalyticsModule.h"
#include "analytics/NoUserDataScriptableTracker.h"
#include "analytics/TrackEventCacheDataQueue.h"
#include "analytics/vendors/OutboxStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Json.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace BenchAnalytics {

using namespace QModules::Analytics;
using Engine::Json;

class FixedIdentifier final : public IAdvertisingIdentifier {
public:
    [[nodiscard]] bool isTrackingAllowed() const override { return false; }
    [[nodiscard]] Engine::Task<std::string> GetAsync() override {
        return Engine::FromResult(std::string("00000000-0000-0000-0000-000000000000"));
    }
};

class GameTracker final : public NoUserDataScriptableTracker {
public:
    void Report(const AnalyticsDictionary& data) { TrackEvent("level_completed", &data, ETrackingEndpoint::AMPLITUDE); }
};

// A started module in a fresh data dir. `waitForInstallParameters`: Adjust
// on, with no attribution to come, so that every event is queued.
class StartedModule {
public:
    explicit StartedModule(bool waitForInstallParameters)
        : m_dir(std::filesystem::temp_directory_path() /
                ("bench-analytics-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          m_store(std::make_unique<Engine::SettingsStore>(m_dir)),
          m_current(*m_store) {
        Engine::Log::EnableConsole(false);
        Engine::Resources::SetRoot(m_dir / "content");
        const std::filesystem::path file = Engine::Resources::FileOf("Analytics/Settings");
        std::filesystem::create_directories(file.parent_path());
        const Json settings = {
            {"enableFacebookAndroid", false},
            {"enableAdjustAndroid", waitForInstallParameters},
            {"adjustLogLevel", 7},
            {"maxWaitForInstallParameters", 1e9},
            // Stored, never sent: nothing listens there, and the batch
            // thresholds are never reached.
            {"delivery",
             {{"mode", "remote"},
              {"amplitudeUrl", "http://127.0.0.1:1/2/httpapi"},
              {"flushEventCount", 1000000000},
              {"flushIntervalSeconds", 86400},
              {"outboxCapacity", 10000000},
              {"quitGraceSeconds", 0}}},
            {"trackers", {"AnalyticsModuleTracker"}}};
        std::ofstream(file) << settings.dump();
        AnalyticsModule::Setup({.advertisingIdentifier = &m_identifier});
        static_cast<void>(AnalyticsModule::Initialize());
        m_runtime.RunFrames(2);
    }
    ~StartedModule() {
        if (AnalyticsModule* module = Engine::FindObjectOfType<AnalyticsModule>()) Engine::Destroy(module->gameObject());
        m_runtime.RunFrames(1);
        AnalyticsModule::Setup({});
        Engine::Resources::SetRoot({});
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }

    void Report() { m_game.Report(m_data); }
    Engine::Runtime& runtime() { return m_runtime; }
    // Rows committed to the Amplitude client's outbox file, read as another
    // process would.
    [[nodiscard]] std::size_t OutboxRows() const {
        return Vendors::OutboxStore(m_dir / "analytics" / "amplitude-outbox.db", 1u << 30,
                                    Vendors::ClientLog("bench", std::nullopt))
            .Count();
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<Engine::SettingsStore> m_store;
    Engine::SettingsStore::ScopedCurrent m_current;
    FixedIdentifier m_identifier;
    Engine::Runtime m_runtime;
    GameTracker m_game;
    AnalyticsDictionary m_data{{"level", 5}, {"score", 1234}, {"ratio", 0.25f}, {"mode", "endless"}};
};

void BM_Floor_CopyReportDictionaries(benchmark::State& state) {
    StartedModule module(false);
    const AnalyticsDictionary& userData = AnalyticsModule::GetAllUserData();
    const AnalyticsDictionary eventData{{"level", 5}, {"score", 1234}, {"ratio", 0.25f}, {"mode", "endless"}};
    for (auto _ : state) {
        AnalyticsDictionary events = eventData;
        AnalyticsDictionary users = userData;
        benchmark::DoNotOptimize(events);
        benchmark::DoNotOptimize(users);
    }
}

void BM_Report_EmptyQueue(benchmark::State& state) {
    StartedModule module(false);
    for (auto _ : state) module.Report();
}

void BM_Report_1000Waiting(benchmark::State& state) {
    StartedModule module(true);
    for (int i = 0; i < 1000; ++i) module.Report();
    for (auto _ : state) module.Report();
    module.runtime().RunFor(AnalyticsModule::kQueueSaveDelaySeconds + 0.1);  // the queue reaches the store
    state.counters["waiting_at_end"] = static_cast<double>(TrackEventCacheDataQueue::Load().Count());
}

// What LateUpdate pays at most every half second while 1,000 wait.
void BM_QueueSave_1000Waiting(benchmark::State& state) {
    StartedModule module(true);
    TrackEventCacheDataQueue queue;
    const AnalyticsDictionary& userData = AnalyticsModule::GetAllUserData();
    const AnalyticsDictionary eventData{{"level", 5}, {"score", 1234}};
    for (int i = 0; i < 1000; ++i) {
        queue.Enqueue("level_completed", &eventData, &userData, ETrackingEndpoint::AMPLITUDE,
                      {"9f1c7a52-4b8e-4d7a-a0f3-5e2b9c1d8e47", UtcTime{}, 1672567200000});
    }
    for (auto _ : state) queue.Save();
}

// Reports `range` events, then waits until the outbox has committed them all.
void BM_ReportsIntoTheOutboxOnDisk(benchmark::State& state) {
    const auto events = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto module = std::make_unique<StartedModule>(false);
        const std::size_t before = module->OutboxRows();
        state.ResumeTiming();
        for (std::int64_t i = 0; i < events; ++i) module->Report();
        while (module->OutboxRows() < before + static_cast<std::size_t>(events)) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
    state.counters["events_per_second"] =
        benchmark::Counter(static_cast<double>(events * state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Floor_CopyReportDictionaries);
BENCHMARK(BM_Report_EmptyQueue);
BENCHMARK(BM_Report_1000Waiting);
BENCHMARK(BM_QueueSave_1000Waiting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportsIntoTheOutboxOnDisk)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace BenchAnalytics

BENCHMARK_MAIN();
