#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <fmt/format.h>

#include "replay/ReplayLibrary.h"
#include "tests/support/TempDir.h"

namespace {

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(ReplayLibraryTest, KeepsTheNewestTenRecordingsAndNothingElseIsTouched) {
    const Testing::TempDir dir;
    const Replay::ReplayLibrary library(dir.Path());
    std::filesystem::create_directories(library.folder());
    std::ofstream(library.folder() / "notes.txt") << "mine";
    for (int i = 0; i < 12; ++i) {
        const std::filesystem::path path = library.NewRecording(fmt::format("20250101-0000{:02}", i));
        std::ofstream(path) << i;
    }
    // Two runs in the same second get different files.
    const std::filesystem::path twin = library.NewRecording("20250101-000011");
    EXPECT_EQ(twin.filename(), "run-20250101-000011-2.qreplay");
    std::ofstream(twin) << "twin";

    std::set<std::string> expected{"notes.txt"};
    for (int i = 3; i < 12; ++i) expected.insert(fmt::format("run-20250101-0000{:02}.qreplay", i));
    expected.insert("run-20250101-000011-2.qreplay");
    EXPECT_EQ(Names(library.folder()), expected);
}

}  // namespace
