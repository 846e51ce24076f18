// The simulation reads no wall clock: a replay feeds it the recorded frame
// lengths, and a read of the real time (or of any other outside source of
// numbers) would play differently every time. This test reads every
// source of the code that runs inside the frame loop and finds each such
// read; the few that remain are listed below with the reason they cannot
// change the simulation.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kRoot = Q_SOURCE_DIR;

// Everything that runs in the frame loop; the executable (apps/) sets it up
// and reads the wall clock only for file names.
const char* const kSimulation[] = {"engine", "events", "styles",  "polygons", "buttons", "safearea",
                                   "analytics", "consent", "app", "game", "content", "replay"};

const std::map<std::string, std::string> kAllowed = {
    {"engine/core/Clock.h", "the frame seam measures a live frame's length here, and the real-time loop paces"},
    {"engine/core/Clock.cpp", "the frame seam measures a live frame's length here, and the real-time loop paces"},
    {"engine/core/FrameProfiler.h", "the stress summary's frame costs; nothing in the simulation reads them"},
    {"engine/core/FrameProfiler.cpp", "the stress summary's frame costs; nothing in the simulation reads them"},
    {"engine/storage/SettingsTables.cpp", "the name of a damaged settings file that is set aside, and a rejected value's time"},
    {"events/EventClock.cpp", "the event database's dates, which no game code reads back"},
    {"polygons/MeshCache.cpp", "the mesh cache's default age for other users; the game ages it in engine real time"},
    {"analytics/UtcNowProvider.cpp", "the dates of analytics records, which leave the game"},
    {"analytics/AnalyticsModule.h", "when the analytics queue is saved, which only the analytics module reads"},
    {"analytics/AnalyticsModule.cpp", "when the analytics queue is saved, which only the analytics module reads"},
    {"analytics/vendors/DeliveryWorker.h", "the delivery thread's retry timing, off the main thread"},
    {"analytics/vendors/DeliveryWorker.cpp", "the delivery thread's retry timing and jitter, off the main thread"},
    {"analytics/vendors/RecordJson.cpp", "the ids of analytics records, which leave the game"},
    {"analytics/vendors/HttpTransport.cpp", "a service's Retry-After date against now, on the delivery thread"},
    {"analytics/vendors/OutboxStore.cpp", "the name of a damaged outbox that is set aside"},
};

// A wall clock named, any clock's now() (also through an alias), SDL's and
// C's clocks, and the operating system's random numbers. A read is one of
// these where it does not continue a longer name ("Runtime(nullptr)").
const char* const kWallClockReads[] = {
    "system_clock", "steady_clock", "high_resolution_clock", "utc_clock", "file_clock", "tai_clock",
    "gps_clock",    "::now(",       "SDL_GetTicks",          "SDL_GetPerformanceCounter", "time(nullptr)",
    "time(NULL)",   "time(0)",      "clock_gettime",         "gettimeofday", "std::clock(", "random_device",
    "localtime",    "gmtime",
};

bool ReadsTheWallClock(std::string_view code) {
    const auto partOfName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    for (const std::string_view read : kWallClockReads) {
        for (std::size_t at = code.find(read); at != std::string_view::npos; at = code.find(read, at + 1)) {
            if (at == 0 || !partOfName(read.front()) || !partOfName(code[at - 1])) return true;
        }
    }
    return false;
}

// Lines of code (comments left out) that read the wall clock, by file.
std::map<std::string, std::vector<std::string>> WallClockReads() {
    std::map<std::string, std::vector<std::string>> found;
    for (const char* folder : kSimulation) {
        if (!std::filesystem::exists(kRoot / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                const std::string code = line.substr(0, line.find("//"));
                if (ReadsTheWallClock(code)) {
                    const std::string path = std::filesystem::relative(entry.path(), kRoot).generic_string();
                    found[path].push_back(std::to_string(number) + ": " + line);
                }
            }
        }
    }
    return found;
}

TEST(WallClockTest, TheSimulationReadsNoWallClockBeyondTheListedPlaces) {
    const auto reads = WallClockReads();
    ASSERT_FALSE(reads.empty()) << "no sources found below " << kRoot;
    for (const auto& [path, lines] : reads) {
        if (kAllowed.contains(path)) continue;
        std::string listed;
        for (const std::string& line : lines) listed += "\n  " + line;
        ADD_FAILURE() << path << " reads the wall clock; take time from Engine::Time (frame-based) instead:" << listed;
    }
    for (const auto& [path, reason] : kAllowed) {
        EXPECT_TRUE(reads.contains(path)) << path << " no longer reads the wall clock: take it off the list";
    }
}

}  // namespace
