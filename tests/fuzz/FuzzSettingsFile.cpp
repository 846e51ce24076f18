// The settings file itself, opened from any bytes: the store opens it, or
// replaces it with what can be salvaged, and stays usable; and every row
// that SQLite itself still reads from the bytes is in the store, with its
// value. The seeds are real files with known values, sound and damaged.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/SettingsFiles.h"

namespace {

const std::filesystem::path& Dir() {
    // Runs once per process, so all inputs share one directory. mkdtemp replaces the XXXXXX in
    // place, which is why the pattern is a mutable string.
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "qgame-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) Fuzz::Finding("no temporary directory");
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// The keys of `readable` the store lost. Of a key the bytes hold twice the
// store keeps the later row; the other value must then be among the
// rejected ones of the file.
std::vector<std::string> KeysLost(const Engine::SettingsStore& store, const std::vector<Testing::StoredRow>& readable,
                                  const std::filesystem::path& file) {
    std::vector<std::string> lost = Testing::KeysLost(store, readable);
    const std::vector<Testing::StoredRow> rejected = Testing::RejectedRows(file);
    std::erase_if(lost, [&](const std::string& key) {
        return std::ranges::any_of(readable, [&](const Testing::StoredRow& row) {
            return row.key == key && std::ranges::any_of(rejected, [&](const Testing::StoredRow& kept) {
                       return kept.key == key && kept.value == row.value;
                   });
        });
    });
    return lost;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(Dir());
    std::filesystem::create_directories(Dir());
    const std::filesystem::path file = Dir() / "settings.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<Testing::StoredRow> readable = Testing::RowsSqliteReads(file);
    std::erase_if(readable, [](const Testing::StoredRow& row) { return row.key == "fuzz"; });  // the key the target writes
    const Engine::ScopedLogCapture log;
    {
        Engine::SettingsStore store(Dir());
        if (!store.IsPersistent()) Fuzz::Finding("a file of any bytes must give a usable store");
        const std::vector<std::string> lost = KeysLost(store, readable, file);
        if (!lost.empty()) {
            Fuzz::Finding(fmt::format("{} of {} rows SQLite reads are lost, the first \"{}\"", lost.size(), readable.size(), lost.front()));
        }
        store.SetInt("fuzz", 1);
        if (!store.Save()) Fuzz::Finding("the new store cannot save");
    }
    {
        const Engine::SettingsStore again(Dir());
        if (again.GetInt("fuzz") != 1) Fuzz::Finding("the saved value is gone");
        if (!KeysLost(again, readable, file).empty()) Fuzz::Finding("rows SQLite reads are gone after a save");
    }
    std::filesystem::remove_all(Dir());
    return 0;
}
