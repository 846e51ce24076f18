// The settings file itself, opened from any bytes: the store opens it, sets
// it aside or salvages it, and stays usable.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/FuzzSupport.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Clears what the previous input left, so that each run depends on its own bytes alone.
    std::filesystem::remove_all(Dir());
    std::filesystem::create_directories(Dir());
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the store opens the file.
    std::ofstream(Dir() / "settings.db", std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const Engine::ScopedLogCapture log;
    {
        Engine::SettingsStore store(Dir());
        if (!store.IsPersistent()) Fuzz::Finding("a file of any bytes must give a usable store");
        static_cast<void>(store.GetString("key"));
        store.SetInt("fuzz", 1);
        if (!store.Save()) Fuzz::Finding("the new store cannot save");
    }
    // The first store is destroyed by the block above, so this one has to read the value from
    // disk.
    if (Engine::SettingsStore(Dir()).GetInt("fuzz") != 1) Fuzz::Finding("the saved value is gone");
    return 0;
}
