// The largest load the designer-data bounds allow, played: 30 s of a
// headless run with largest_load/GameData.json (every count, rate and reach
// at its costly bound; of the six extra weapons the three whose combination
// costs most, since the other three scatter the crowd the black holes
// gather). Its cost is the game's CPU time (user and system, one process),
// which must stay under 60 s; the baseline in the same run is the shipped
// GameData. Each seed is a run of its own: the physics of a crowd makes the
// cost vary from seed to seed.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace BenchLargestLoad {

namespace fs = std::filesystem;

// The executable with a copy of its content, whose GameData.json is `data`
// (the shipped one when empty); removed with the object.
class Installation {
public:
    explicit Installation(const fs::path& data)
        : m_dir(fs::temp_directory_path() /
                ("bench-largest-load-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        const fs::path game = Q_GAME_EXECUTABLE;
        fs::create_directories(m_dir);
        fs::copy_file(game, m_dir / "game");
        fs::copy(game.parent_path() / "content", m_dir / "content", fs::copy_options::recursive);
        if (!data.empty()) fs::copy_file(data, m_dir / "content" / "GameData.json", fs::copy_options::overwrite_existing);
    }
    ~Installation() { fs::remove_all(m_dir); }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // Plays `seconds` headless with `seed`; the CPU seconds it took, or a
    // negative number when it did not end well.
    [[nodiscard]] double Play(double seconds, int seed) const {
        const std::string game = (m_dir / "game").string();
        const std::string dataDir = (m_dir / "data").string();
        const std::string length = fmt::format("{}", seconds);
        const std::string seedText = std::to_string(seed);
        const pid_t child = fork();
        if (child == 0) {
            if (freopen("/dev/null", "w", stdout) == nullptr || freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
            execl(game.c_str(), game.c_str(), "--headless", "--seconds", length.c_str(), "--seed", seedText.c_str(),
                  "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
        const auto seconds_of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
        return seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
    }

private:
    fs::path m_dir;
};

void Play(benchmark::State& state, const fs::path& data) {
    const Installation installation(data);
    const int seed = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double cpu = installation.Play(30.0, seed);
        if (cpu < 0.0) {
            state.SkipWithError("the game did not end well: data out of bounds?");
            return;
        }
        state.SetIterationTime(cpu);
        state.counters["cpu_s_per_30s_of_play"] = cpu;
    }
}

void BM_Baseline_ShippedData(benchmark::State& state) { Play(state, {}); }
void BM_LargestLoad(benchmark::State& state) { Play(state, Q_LARGEST_LOAD_DATA); }

BENCHMARK(BM_Baseline_ShippedData)->DenseRange(1, 3)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_LargestLoad)->DenseRange(1, 6)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace BenchLargestLoad

BENCHMARK_MAIN();
